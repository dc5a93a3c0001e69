// Hidden by an emote.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateHiding : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void UpdateState(float) override { stateMachine.GoToNextAppropriateState(); }
};

}  // namespace Qel
