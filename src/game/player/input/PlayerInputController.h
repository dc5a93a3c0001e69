// A character's input for this physics tick and the one before. Movement reads input only from
// here, so the same code runs the local bear and the copies of remote ones. Times are tick times.
#pragma once

#include <string>

#include "engine/base/Math.h"

namespace Qel {

struct PlayerTickInputs {
  std::string ToString() const;

  Vec2 moveDirection{0, 0};  // relative to the camera
  float cameraAngle = 0;     // its yaw, 0..360
  bool jump = false;
  bool attack = false;
  float tickTime = 0;
};

class PlayerInputController {
 public:
  /// How long a press still counts when it came too early.
  static constexpr float INPUT_BUFFER_DURATION = 0.15f;

  /// Keeps the camera angle.
  void ResetInputs();
  void ReadLocalPlayerInputs(float relativeCameraAngle, bool isInVehicle);
  void SetTickInputs(const PlayerTickInputs& newTickInputs);

  const PlayerTickInputs& GetTickInputs() const { return _tickInputs; }
  const PlayerTickInputs& GetPreviousTickInputs() const { return _previousTickInputs; }
  Vec2 GetStickDirection() const { return _tickInputs.moveDirection; }

  bool IsJumpInputPressed() const { return _tickInputs.jump && !_previousTickInputs.jump; }
  bool IsJumpInputHeld() const { return _tickInputs.jump; }
  bool IsJumpInputPressedOrBuffered() const {
    return IsJumpInputPressed() || IsJumpInputBuffered();
  }
  bool IsJumpInputBuffered() const { return GetTimeSinceLastJumpPress() < INPUT_BUFFER_DURATION; }
  bool IsAttackInputPressed() const { return _tickInputs.attack && !_previousTickInputs.attack; }
  bool IsAttackInputHeld() const { return _tickInputs.attack && _previousTickInputs.attack; }
  bool IsAttackInputReleased() const { return !_tickInputs.attack && _previousTickInputs.attack; }
  bool IsAttackInputBuffered() const {
    return GetTimeSinceLastAttackPress() < INPUT_BUFFER_DURATION;
  }

  // Very long ago while gameplay is not listening to input.
  float GetTimeSinceLastJumpPress() const { return TimeSince(_lastJumpPressTime); }
  float GetTimeSinceLastAttackPress() const { return TimeSince(_lastAttackPressTime); }
  float GetTimeSinceLastAttackRelease() const { return TimeSince(_lastAttackReleaseTime); }
  float GetAttackHeldDuration() const { return _attackHeldDuration; }

 private:
  float TimeSince(float time) const;

  PlayerTickInputs _tickInputs;
  PlayerTickInputs _previousTickInputs;
  float _attackHeldDuration = 0;
  float _lastJumpPressTime = -1;
  float _lastAttackPressTime = -1;
  float _lastAttackReleaseTime = -1;
};

}  // namespace Qel
