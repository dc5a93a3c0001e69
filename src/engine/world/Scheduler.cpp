/*
 * Runs coroutines on behalf of components. Start moves a routine into a shared RoutineTask and
 * runs it to its first wait; awaiting a Wait notes that wait and the suspended frame in the task,
 * and Resume later checks the wait and resumes that very frame. Nested routines share the task of
 * their caller and hand control back to it when they finish. Stopping just sets isOver; a Resume
 * pass then drops the task and with it the frames.
 */
#include "engine/world/Scheduler.h"

#include "engine/world/Clock.h"
#include "engine/world/Component.h"

namespace Qel {

/// A started routine with those that it is waiting inside. Stopping only marks it: its frames are
/// freed later, when none of them can be running.
struct RoutineTask {
  Routine routine;
  Ref<Component> owner;
  // The frame that reached the latest wait, possibly a nested one. Resuming the outer frame
  // instead would go on before the nested one is done.
  std::coroutine_handle<> innermost;
  const Wait* wait = nullptr;  // lives in the suspended frame
  Clock waitingSince;
  bool isOver = false;
};

bool RoutineHandle::IsRunning() const {
  const auto task = _task.lock();
  return task && !task->isOver;
}

void RoutineHandle::Stop() const {
  if (const auto task = _task.lock()) task->isOver = true;
}

Routine::~Routine() {
  if (_frame) _frame.destroy();
}

// Passing on the task lets a wait inside the nested routine suspend the whole chain; returning its
// frame starts it.
Routine::Frame Routine::await_suspend(Frame caller) const {
  _frame.promise().task = caller.promise().task;
  _frame.promise().caller = caller;
  return _frame;
}

void Routine::await_resume() const {
  if (_frame.promise().failure) std::rethrow_exception(_frame.promise().failure);
}

std::coroutine_handle<> Routine::ReturnToCaller::await_suspend(Frame finished) const noexcept {
  const std::coroutine_handle<> caller = finished.promise().caller;
  // The outermost routine has no caller: the no-op coroutine gives control back to Scheduler::Run.
  return caller ? caller : std::noop_coroutine();
}

Wait::Wait(Kind kind, float seconds) : _kind(kind), _seconds(seconds) {}
Wait::Wait(std::function<bool()> condition)
    : _kind(Kind::Condition), _condition(std::move(condition)) {}
Wait::~Wait() = default;

bool Wait::await_ready() const { return _kind == Kind::Condition && _condition(); }

void Wait::await_suspend(Routine::Frame frame) {
  frame.promise().task->innermost = frame;
  frame.promise().task->wait = this;
}

Wait NextFrame() { return Wait(Wait::Kind::Frame); }
Wait EndOfFrame() { return Wait(Wait::Kind::EndOfFrame); }
Wait NextStep() { return Wait(Wait::Kind::Step); }
Wait Seconds(float seconds) { return Wait(Wait::Kind::Seconds, seconds); }
Wait RealSeconds(float seconds) { return Wait(Wait::Kind::RealSeconds, seconds); }
Wait Finished(const RoutineHandle& routine) {
  // Also holds once the routine was stopped or its task is gone, since a handle does not keep the
  // task alive.
  return Wait([routine] { return !routine.IsRunning(); });
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
  const Routine::Frame frame = routine._frame;
  const auto task = std::make_shared<RoutineTask>(std::move(routine), &owner, frame);
  // Must precede Run, because the first wait reaches the task through the promise.
  frame.promise().task = task.get();
  _tasks.push_back(task);
  std::erase_if(owner._routines, [](const RoutineHandle& old) { return !old.IsRunning(); });
  owner._routines.emplace_back(task);
  Run(*task);
  return RoutineHandle(task);
}

void Scheduler::Resume(Moment moment) {
  // By index: routines start others, and those wait for the next pass.
  for (size_t i = 0, count = _tasks.size(); i < count; ++i) {
    RoutineTask& task = *_tasks[i];
    if (task.isOver) continue;
    try {
      // The condition is foreign code and may stop this very task, hence the second look at
      // isOver.
      if (IsDue(task, moment) && !task.isOver) Run(task);
    } catch (const std::exception& failedCondition) {
      task.isOver = true;
      LogFailure(*task.owner, failedCondition);
    }
  }
  std::erase_if(_tasks, [](const auto& task) { return task->isOver; });
}

bool Scheduler::IsDue(const RoutineTask& task, Moment moment) const {
  constexpr double TOLERANCE = 1e-5;  // so that half a second is 30 frames, not 31
  const Wait& wait = *task.wait;
  const Clock& since = task.waitingSince;
  // A wait that tests this and began in frame 10 ends in frame 11 at the earliest, even
  // Seconds(0).
  const bool isLaterFrame = moment == Moment::Frame && _clock.frameCount > since.frameCount;
  switch (wait._kind) {
    case Wait::Kind::Step: return moment == Moment::AfterStep;
    case Wait::Kind::EndOfFrame: return moment == Moment::EndOfFrame;
    case Wait::Kind::Frame: return isLaterFrame;
    case Wait::Kind::Condition: return isLaterFrame && wait._condition();
    case Wait::Kind::Seconds:
      return isLaterFrame && _clock.game - since.game + TOLERANCE >= wait._seconds;
    case Wait::Kind::RealSeconds:
      return isLaterFrame && _clock.real - since.real + TOLERANCE >= wait._seconds;
  }
  return false;
}

void Scheduler::Run(RoutineTask& task) {
  // Taken before resuming, as the routine may destroy its owner and so empty the Ref.
  const Component& owner = *task.owner;
  task.waitingSince = _clock;
  task.innermost.resume();
  if (!task.routine._frame.done()) return;
  task.isOver = true;
  Guarded(owner, [&] { task.routine.await_resume(); });
}

}  // namespace Qel
