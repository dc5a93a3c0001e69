// Wading through quicksand.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateQuicksand : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void UpdateState(float) override { stateMachine.GoToNextAppropriateState(); }
};

}  // namespace Qel
