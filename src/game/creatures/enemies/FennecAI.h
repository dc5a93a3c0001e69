// Chases, but more often than not springs back just as it comes within reach.
#pragma once

#include "game/creatures/enemies/EnemyBase.h"

namespace Qel {

class FennecAI : public EnemyBase {
 public:
  static void Describe(Type<FennecAI>& type);
  void OnFrame() override;

 private:
  Vec3 GetDesiredVelocity() override;
  void RpcDodge();

  float dodgeRange = 2;
  float dodgeSpeed = 10;
  AudioEvent dodgeSoundEvent;

  float _dodgeEndTime = 0;
  float _canDodgeTime = 0;
  Vec3 _dodgeDir = VEC_ZERO;
};

}  // namespace Qel
