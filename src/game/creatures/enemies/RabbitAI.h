// Gets about only by hopping. The controller announces each hop with its start and its heading.
#pragma once

#include "game/creatures/enemies/EnemyBase.h"

namespace Qel {

class RabbitAI : public EnemyBase {
 public:
  static void Describe(Type<RabbitAI>& type);

 private:
  void KillEnemy() override;
  Vec3 GetDesiredVelocity() override;
  Quat GetDesiredRotation(Quat current) override;
  void RpcUpdateJumpData(const CompressedVector3& jumpPosition, float yRotation);

  float jumpForce = 9;
  AudioEvent jumpSoundEvent;
  float groundImpactIntensityParam = 0.15f;
};

}  // namespace Qel
