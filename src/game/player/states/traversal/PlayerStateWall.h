// Running up a wall and then sliding down it, on a fixed curve of speed. A wall that faces the same
// way as the last one gives no second run, so only two facing walls can be climbed by jumping.
#pragma once

#include <optional>

#include "engine/physics/Physics.h"
#include "game/player/states/PlayerStateBase.h"
#include "game/player/states/traversal/SurfaceAnchor.h"

namespace Qel {

class PlayerStateWall : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateState(float deltaTime) override;
  void UpdateDirection(Vec2& direction) override;
  void UpdateDesiredVelocity(Vec3& velocity, float deltaTime) override;
  float GetDesiredAnimatorSpeedParameter(float deltaTime) const override;

  /// On success the anchor is in place, and the caller must go to WallSlide.
  bool CanPlayerAttachToWall();
  float GetTimeSinceLastWallSlide() const { return TickTime() - _lastWallSlideTime; }
  /// Any wall can be run up again.
  void ResetLastWallJumpDirection() { _lastWallJumpDirection = {0, 0}; }

 private:
  bool IsFreeToAttach() const;
  Vec3 GetWallRayOrigin() const;
  /// `reach` counts from the capsule's side.
  std::optional<RaycastHit> FindWall(Vec3 direction, float reach) const;
  void CreateWallAnchor(Object* parent, Vec3 position, Vec3 normal);
  void AnchorWhereSteered();
  void SetInitialVelocity();
  Vec3 GetPlayerPositionUsingWallAnchor() const;
  float GetTimeSinceWallStateEntered() const { return TickTime() - _wallStartTime; }
  bool IsRunningUp() const;
  bool TryLeaveByInput();
  void DoWallJump();
  void GrabLedgeAfterLeaving();
  void UpdateWallMaterialTypeIfNecessary(Object& wall);
  void UpdateFrictionSound(bool isSliding);
  void UpdateAnimation() const;

  SurfaceAnchor _wallAnchor{"Wall slide Anchor"};  // at the feet, facing out of the wall
  float _lastWallSlideTime = -INFINITE;
  float _wallStartHeight = 0;         // where it last took or left a wall
  Vec2 _lastWallJumpDirection{0, 0};  // out of the wall that it last left
  bool _canWallRun = false;
  Ref<Object> currentWallObject;
  bool _isFrictionSoundLoopPlaying = false;
  float _wallStartTime = 0;
  float _initialVelocity = 0;
  float _verticalMoveSpeed = 0;
};

}  // namespace Qel
