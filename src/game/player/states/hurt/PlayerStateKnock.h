// Thrown back for half a second, by a wall met at speed or by another player's attack.
#pragma once

#include "game/core/MaterialTypeManager.h"
#include "game/player/states/PlayerStateBase.h"

namespace Qel {

struct RaycastHit;

class PlayerStateKnock : public PlayerStateBase {
 public:
  /// No wall; a wall met slowly; a wall met fast.
  enum class KnockIntensity { None, Soft, Hard };

  using PlayerStateBase::PlayerStateBase;

  void OnEnterState(State previousState) override;
  void OnExitState(State) override { _knockRoutine.Stop(); }
  void UpdateDirection(Vec2& direction) override { direction = {-_hitNormal.x, -_hitNormal.z}; }
  void UpdateDesiredVelocity(Vec3& velocity, float deltaTime) override {
    FallLimply(velocity, deltaTime);
  }

  /// Remembers the wall for the knock that may follow.
  KnockIntensity ShouldBeKnocked(float checkDistance);
  /// Ends the current move if a wall is that close: a soft hit just ends it, a hard one knocks.
  void StopAtWall(float checkDistance);
  void SetHitNormal(Vec3 normal) { _hitNormal = normal; }

 private:
  static bool IsWallValidForHit(const RaycastHit& hit, Vec3 playerForward);
  Routine Stagger();

  RoutineHandle _knockRoutine;
  Vec3 _hitNormal = VEC_ZERO;
  MaterialTypeManager::MaterialType _hitMaterial{};
  float _hitIntensity = 0;  // 0..1
};

}  // namespace Qel
