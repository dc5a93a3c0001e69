// Disguised as a prop.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStatePropHunt : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void UpdateState(float) override { stateMachine.GoToNextAppropriateState(); }
};

}  // namespace Qel
