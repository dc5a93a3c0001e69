/*
 * Keeps two successive input samples and finds presses and releases by comparing them. Local
 * devices are sampled through QELInput, and the result goes through the same SetTickInputs as any
 * other sample, which also keeps the press times and the hold duration.
 */
#include "game/player/input/PlayerInputController.h"

#include <fmt/core.h>

#include "game/core/flow/TimerManager.h"
#include "game/player/input/QELInput.h"

namespace Qel {

std::string PlayerTickInputs::ToString() const {
  return fmt::format("Tick at {} with move direction ({:.2f}, {:.2f}), jump={} and attack={}",
                     TimerManager::SecondToTime(tickTime), moveDirection.x, moveDirection.y, jump,
                     attack);
}

void PlayerInputController::ResetInputs() {
  const float cameraAngle = _tickInputs.cameraAngle;
  *this = {};
  // Both samples get the angle, so the reset shows no camera turn between them.
  _tickInputs.cameraAngle = _previousTickInputs.cameraAngle = cameraAngle;
}

void PlayerInputController::ReadLocalPlayerInputs(float relativeCameraAngle, bool isInVehicle) {
  PlayerTickInputs sample{.cameraAngle = Repeat(relativeCameraAngle, 360),
                          .tickTime = Time::StepTime()};
  // Taken even while nobody listens, so that a press made meanwhile does not count later.
  const bool jump = QELInput::TakeJumpForStep(), attack = QELInput::TakeAttackForStep();
  if (QELInput::ListenToInput()) {
    sample.moveDirection = isInVehicle ? QELInput::vehicleDir : QELInput::rawMoveInput;
    // In a vehicle the attack input means getting out, so the attack taken above is dropped.
    sample.attack = isInVehicle ? QELInput::exitVehicle : attack;
    sample.jump = jump;
  }
  SetTickInputs(sample);
  // Counted here and not in SetTickInputs, which also accepts samples that were not read from this
  // device.
  if (IsJumpInputPressed()) TimerManager::IncrementSpeedrunJumpInputCounter();
  if (IsAttackInputPressed()) TimerManager::IncrementSpeedrunAttackInputCounter();
}

void PlayerInputController::SetTickInputs(const PlayerTickInputs& newTickInputs) {
  _previousTickInputs = std::exchange(_tickInputs, newTickInputs);
  const float now = _tickInputs.tickTime;
  if (IsJumpInputPressed()) _lastJumpPressTime = now;
  // Pressed at 1.00 and still held at 1.02 and 1.04 gives 0.04. The total outlives the release and
  // is cleared by the next press.
  if (IsAttackInputHeld()) _attackHeldDuration += now - _previousTickInputs.tickTime;
  if (IsAttackInputReleased()) _lastAttackReleaseTime = now;
  if (IsAttackInputPressed()) {
    _lastAttackPressTime = now;
    _attackHeldDuration = 0;
  }
}

float PlayerInputController::TimeSince(float time) const {
  constexpr float LONG_AGO = 1000;
  return QELInput::ListenToInput() ? _tickInputs.tickTime - time : LONG_AGO;
}

}  // namespace Qel
