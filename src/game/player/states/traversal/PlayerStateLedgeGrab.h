// Hanging from a ledge.
#pragma once

#include "game/player/states/PlayerStateBase.h"
#include "game/player/states/traversal/LedgeDetector.h"

namespace Qel {

class PlayerStateLedgeGrab : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void UpdateState(float) override { stateMachine.GoToNextAppropriateState(); }
  bool TryLedgeGrab(float /*deltaTime*/, bool /*ignoreVerticalVelocity*/) { return false; }
  bool IsLedgeValidForPlayer(Vec3, Quat, const LedgeDetector::LedgeData&) const { return false; }
  void OffsetAnchor(Vec3) {}
  float GetTimeSinceLastLedgeGrab() const { return INFINITE; }
};

}  // namespace Qel
