// Flies at its prey, charges when it has it lined up, and then hurries home.
#pragma once

#include "engine/tween/Tween.h"
#include "game/creatures/enemies/EnemyBase.h"

namespace Qel {

class BeeAI : public EnemyBase {
 public:
  static void Describe(Type<BeeAI>& type);
  void OnDisable() override;
  void OnLateFrame() override;

 private:
  void SetEnemyActive(bool active) override;
  void KillEnemy() override;
  void UpdateTarget() override;
  float GetNextRandomPositionTime() const override;
  Vec3 GetRandomTargetPosition() const override;
  Vec3 GetDesiredVelocity() override;
  Quat GetDesiredRotation(Quat current) override;

  bool IsLinedUpWith(const PlayerControllerBase& prey) const;
  Quat GetFlightRotation() const;
  void SetCharging(bool isCharging);
  void SetRotationSpeedFactor(float factor);
  void RpcSetChargeStart();
  void RpcSetChargeEnd();
  void RpcHandleReturnedToStartPosition();

  float chargeSpeed = 12;
  float chargeRange = 10;
  float chargeDuration = 2;
  AudioEvent moveSoundLoopStart;
  AudioEvent moveSoundLoopStop;
  AudioEvent moveSoundLoopStopSlowly;
  AudioEvent chargeSoundEvent;
  AudioParam movementSpeedParam;
  AudioParam isChargingParam;

  bool _isCharging = false;
  bool _isReturningToStartPosition = false;
  float _chargeEndTime = 0;  // kept by everyone, since control may change hands in a charge
  float _rotationSpeedFactor = 1;
  Tween _turnRecovery;
};

}  // namespace Qel
