// On a climbable surface.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateClimb : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void UpdateState(float) override { stateMachine.GoToNextAppropriateState(); }
  void SetClimbableObject(Climbable*) {}
  bool ShouldBeClimbing() const { return false; }
};

}  // namespace Qel
