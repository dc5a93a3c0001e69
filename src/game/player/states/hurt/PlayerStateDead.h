// The bear lies where it fell, and its ghost floats above it until it is revived.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateDead : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  bool CanEnterState(State) const override { return myPlayer.IsPlayerDead(); }
  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateState(float deltaTime) override;
  void UpdateDesiredVelocity(Vec3& velocity, float deltaTime) override {
    FallLimply(velocity, deltaTime);
  }
  void UpdateAdditionalForce(Vec2& force, Vec3&, float) override { force = Vec2(0); }
  void OnAnimationUpdate() override;
};

}  // namespace Qel
