// Swimming on the surface.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateSwimSurface : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void UpdateState(float) override { stateMachine.GoToNextAppropriateState(); }
  bool IsInSwimmableBounds() const { return false; }
  void SetWater(WaterController*) {}
};

}  // namespace Qel
