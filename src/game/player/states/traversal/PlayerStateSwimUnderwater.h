// Swimming under water.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateSwimUnderwater : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void UpdateState(float) override { stateMachine.GoToNextAppropriateState(); }
  void UpdateOxygenLevel(float) {}
  void RefillOxygenLevelUpdate(float) {}
  void RefillOxygenAmount(float) {}
};

}  // namespace Qel
