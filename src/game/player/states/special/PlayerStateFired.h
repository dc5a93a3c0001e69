// Shot from a cannon.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateFired : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void UpdateState(float) override { stateMachine.GoToNextAppropriateState(); }
};

}  // namespace Qel
