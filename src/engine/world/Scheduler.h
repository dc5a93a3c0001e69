// Keeps the running routines and resumes each when its wait is over.
#pragma once

#include <memory>
#include <vector>

#include "engine/world/Routine.h"

namespace Qel {

class Component;
struct Clock;

class Scheduler {
 public:
  /// The points of a frame at which routines go on.
  enum class Moment { AfterStep, Frame, EndOfFrame };

  explicit Scheduler(const Clock& clock) : _clock(clock) {}

  RoutineHandle Start(Component& owner, Routine routine);
  void Resume(Moment moment);

 private:
  bool IsDue(const RoutineTask& task, Moment moment) const;
  void Run(RoutineTask& task);

  const Clock& _clock;
  std::vector<std::shared_ptr<RoutineTask>> _tasks;
};

}  // namespace Qel
