/*
 * Turns held plates into repeated requests and, separately, shows the symbol it is told to show.
 * It does not turn itself on a press: KeepTurning asks the EgyptianCode, and the answer comes back
 * through RotateWheelToSymbol.
 */
#include "game/world/puzzles/EgyptianWheel.h"

#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/world/puzzles/EgyptianCode.h"

namespace Qel {

void EgyptianWheel::Describe(Type<EgyptianWheel>& type) {
  type.Field("wheelTransform", &EgyptianWheel::wheelTransform, Required)
      .Field("rotationIncrementAngle", &EgyptianWheel::rotationIncrementAngle)
      .Field("rotationTime", &EgyptianWheel::rotationTime)
      .Field("rotationEase", &EgyptianWheel::rotationEase)
      .Field("nextRotationDelay", &EgyptianWheel::nextRotationDelay)
      .Field("wheelSize", &EgyptianWheel::wheelSize);
}

void EgyptianWheel::OnButtonInputUpdated(WheelDirection direction, bool isPressed) {
  (direction == WheelDirection::Right ? _isRightButtonPressed : _isLeftButtonPressed) = isPressed;
  // Both plates held cancel out and stop the routine. A direct change of side keeps it running,
  // and the next step reads the new direction.
  if (InputDirection() == 0) {
    _rotationRoutine.Stop();
  } else if (!_rotationRoutine.IsRunning()) {
    _rotationRoutine = StartRoutine(KeepTurning());
  }
}

Routine EgyptianWheel::KeepTurning() {
  // A locked wheel leaves the loop after its current delay, and later presses end here without a
  // request.
  while (_canBeRotated) {
    mEgyptianCode->RequestWheelRotation(*this, InputDirection());
    co_await Seconds(nextRotationDelay);
  }
}

void EgyptianWheel::RotateWheelToSymbol(int symbol) {
  const float target = rotationIncrementAngle * static_cast<float>(symbol);
  if (std::abs(DeltaAngle(Roll(), target)) < 0.01f) return;
  Tweens::Kill(*wheelTransform);
  Tweens::RotateLocal(*wheelTransform, Euler(0, 0, target), rotationTime).SetEase(rotationEase);
  OnWheelRotated.Raise(wheelSize);
}

int EgyptianWheel::GetCurrentSymbolIndexFromWheelRotation() const {
  // The cycle is cut half a step short so that angles just under a full turn count as symbol 0.
  // With 45 degrees it is 337.5 long: 340 wraps to 2.5 and gives 0, where a plain 340 / 45 would
  // round to 8, one past the last symbol.
  return RoundToInt(Repeat(Roll(), 360 - rotationIncrementAngle / 2) / rotationIncrementAngle);
}

}  // namespace Qel
