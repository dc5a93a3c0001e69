// Base of the enemies.
#pragma once

#include "game/online/session/QelNetBehaviour.h"

namespace Qel {

class EnemyBase : public QelNetBehaviour {
 public:
  enum class DamageType { PlayerAttack, PlayerJumpOnHead };

  static void ResetAnggroEnemyList() {}
  static bool IsAnyAngryEnemyNearby(Vec3 /*position*/, float /*radius*/) { return false; }
  void ResetPos() {}
  void HandleDamaged(DamageType, Vec3 /*damageSourcePosition*/) {}

  bool isDead = false;
};

}  // namespace Qel
