// The state behind Time.h, which only the frame loop advances.
#pragma once

#include <cstdint>

namespace Qel {

struct Clock {
  void BeginFrame(double elapsed);
  /// Enters the next step if one is due.
  bool BeginStep();
  void EndStep() { isInStep = false; }
  double StepTime() const;

  double real = 0;
  double game = 0;
  double gameAtLoad = 0;
  float realDelta = 0;
  float gameDelta = 0;
  float scale = 1;
  int64_t frameCount = 0;
  int64_t stepCount = 0;
  bool isInStep = false;
};

}  // namespace Qel
