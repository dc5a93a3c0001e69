// Running up and sliding down a wall.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateWall : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void UpdateState(float) override { stateMachine.GoToNextAppropriateState(); }
  bool CanPlayerAttachToWall() { return false; }
  float GetTimeSinceLastWallSlide() const { return INFINITE; }
  void ResetLastWallJumpDirection() {}
};

}  // namespace Qel
