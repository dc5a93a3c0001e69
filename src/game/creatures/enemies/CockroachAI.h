// Never chases: it scurries about its spawn point, and now and then dashes straight through a bear.
#pragma once

#include "game/creatures/enemies/EnemyBase.h"

namespace Qel {

class CockroachAI : public EnemyBase {
 public:
  static void Describe(Type<CockroachAI>& type);
  void OnCreate() override;
  void BeforeMotorUpdate(float deltaTime) override;

 private:
  void RpcSetRandomSeed(int seed) override;
  void HandleRoamingStart() override;
  void KillEnemy() override;
  void UpdateTarget() override;
  bool CanSeePlayer(const PlayerControllerBase& player) const override;
  Vec3 GetTargetPosition() const override;
  Vec3 GetDesiredVelocity() override;

  bool HasPrey() const { return IsState(EnemyState::Aggro) && target.IsTargetingPlayer(); }
  bool IsDashing() const { return isAttacking && HasPrey(); }
  bool RollForDash() const;
  /// Beyond the prey, and moving with it.
  Vec3 GetDashPoint() const;
  void RpcAttackPlayer(bool attackState);

  int attackChance = 5;              // one dash in this many changes of course
  float minimumAttackDistance = 20;  // squared
  Ref<Object> cookie;
  int cookieProbability = 100;  // one in this many carries it
  AudioEvent moveSoundLoopStart;
  AudioEvent moveSoundLoopStop;

  bool isAttacking = false;
  Vec3 attackDirection = VEC_ZERO;
};

}  // namespace Qel
