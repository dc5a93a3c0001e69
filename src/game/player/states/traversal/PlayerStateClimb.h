// On vines or a rock face: the stick moves the bear up, down and across, wherever the camera is. At
// the top it vaults over.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateClimb : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateState(float deltaTime) override;
  void UpdateDirection(Vec2& direction) override;
  void UpdateDesiredVelocity(Vec3& velocity, float deltaTime) override;
  void UpdateAdditionalForce(Vec2& force, Vec3&, float) override { force = {0, 0}; }
  void OnAnimationUpdate() override;

  /// The volume that the bear is in, or null.
  void SetClimbableObject(Climbable* climbable);
  Climbable* GetClimbableObject() const { return _climbableObject; }
  bool ShouldBeClimbing() const;
  float GetTimeSinceLastClimb() const { return TickTime() - _lastClimbTime; }

 private:
  bool IsPlayerAboveClimbTop() const;
  bool CanClimbOnTop() const;
  void DropDownFromClimbing();
  void DoJumpOffWallClimb();
  void DoClimbOnTop();

  Ref<Climbable> _climbableObject;
  Quat _climbObjectRotation = NO_ROTATION;  // faces into the surface
  float _climbObjectTopHeight = 0;
  Vec2 _smoothClimbDirection{0, 0};
  float _lastClimbTime = -INFINITE;
};

}  // namespace Qel
