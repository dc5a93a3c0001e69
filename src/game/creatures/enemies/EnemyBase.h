// Base of the enemies.
#pragma once

#include "game/online/session/QelNetBehaviour.h"

namespace Qel {

class EnemyBase : public QelNetBehaviour {
 public:
  enum class DamageType { PlayerAttack, PlayerJumpOnHead };

  static void ResetAnggroEnemyList() {}
  void ResetPos() {}
  void HandleDamaged(DamageType, Vec3 /*damageSourcePosition*/) {}

  bool isDead = false;
};

}  // namespace Qel
