// Hanging from a ledge by the paws, and shimmying along it. The bear is placed below its anchor in
// every step, and has no velocity of its own.
#pragma once

#include "game/player/states/PlayerStateBase.h"
#include "game/player/states/traversal/LedgeDetector.h"
#include "game/player/states/traversal/SurfaceAnchor.h"

namespace Qel {

class PlayerStateLedgeGrab : public PlayerStateBase {
 public:
  using LedgeData = LedgeDetector::LedgeData;
  using PlayerStateBase::PlayerStateBase;

  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateState(float deltaTime) override;
  void UpdateDirection(Vec2& direction) override;
  void UpdateDesiredVelocity(Vec3& velocity, float deltaTime) override;
  void OnAnimationUpdate() override;

  /// On success the anchor is in place, and the caller must go to LedgeGrab.
  bool TryLedgeGrab(float deltaTime, bool ignoreVerticalVelocity);
  /// Square enough to hold, with room on top for the paws and below for the body.
  bool IsLedgeValidForPlayer(const LedgeData& ledge) const;
  void OffsetAnchor(Vec3 offset);
  /// Counts from taking hold, and again from letting go.
  float GetTimeSinceLastLedgeGrab() const { return TickTime() - _lastLedgeGrabTime; }

 private:
  LedgeData ProbeEnvironmentForAnyLedge(Vec3 position, Quat rotation, float deltaTime) const;
  bool HasRoomOnTop(const LedgeData& ledge) const;
  bool HasRoomToHang(const LedgeData& ledge) const;
  void CreateAnchorAtLedge(const LedgeData& ledge);
  /// Where the feet hang.
  Vec3 GetTargetPlayerPosition(Vec3 ledgePosition, Quat ledgeRotation) const;
  Vec3 GetHangPosition() const;
  bool IsStillHanging() const;
  void LetGo();
  /// Returns which way the paws should be seen to go, -1..1.
  float Shimmy(float deltaTime);
  void UpdateMoveAnimation(float targetDirection, float deltaTime);
  void UpdateHandOffset(Object& hand) const;

  float _lastLedgeGrabTime = -INFINITE;
  SurfaceAnchor _ledgeAnchor{"Grab Ledge Anchor"};
  float _moveAnimationDirection = 0;
  Quat _smoothedLedgeFloorSlope = NO_ROTATION;
};

}  // namespace Qel
