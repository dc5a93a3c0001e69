// A belly dive from a tap of attack in the air, which goes on as a slide. All of its level motion
// is the bear's additional force: steering turns it, slopes feed it and friction wears it down.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateDive : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateState(float deltaTime) override;
  void UpdateDirection(Vec2& direction) override;
  void UpdateDesiredVelocity(Vec3& velocity, float deltaTime) override;
  void UpdateAdditionalForce(Vec2& force, Vec3& velocity, float deltaTime) override;
  float GetDesiredAnimatorSpeedParameter(float deltaTime) const override;
  void OnAnimationUpdate() override;
  void OnPlayerBounceOnSurface() override;

  bool CanPlayerDive() const;

 private:
  Vec3 GetDiveStartVelocity() const;
  void UpdateSounds();
  void JumpOut();
  void CancelDivingFlip();
  void Slide(Vec2& force, float deltaTime);
  void UpdateLookDirection();

  Vec3 _lastLookDir = VEC_ZERO;  // what the sliding model lies along
  Vec3 _smoothedSlopeDirection = VEC_ZERO;
  bool _wasGroundedLastTick = false;
  float _fallingVerticalSpeed = 0;
};

}  // namespace Qel
