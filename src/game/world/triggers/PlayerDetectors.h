// The two ways, besides trigger volumes, in which a player touches the world. A detector stands on
// the object of the collider that is touched, and hears of local and remote players alike.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class PlayerAttackController;

class IPlayerAttackDetector {
 public:
  /// It came within a player's reach, or went out of it.
  virtual void OnAttackOverlap(PlayerAttackController& /*attackOrigin*/, bool /*overlap*/) {}
  /// At most once for each attack.
  virtual void OnAttackHit(PlayerAttackController& attackOrigin) = 0;

 protected:
  ~IPlayerAttackDetector() = default;
};

class IPlayerCollisionDetector {
 public:
  /// In every step in which a bear stands on it.
  virtual void OnPlayerCollision() = 0;

 protected:
  ~IPlayerCollisionDetector() = default;
};

/// Lets a collider on one object feed the detector on another.
class AttackDetectorTransfer : public QelBehaviour, public IPlayerAttackDetector {
 public:
  static void Describe(Type<AttackDetectorTransfer>& type);
  void OnAttackOverlap(PlayerAttackController& attackOrigin, bool overlap) override;
  void OnAttackHit(PlayerAttackController& attackOrigin) override;

 private:
  Ref<IPlayerAttackDetector> transferTarget;
};

}  // namespace Qel
