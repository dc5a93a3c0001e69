// The volume in front of a character that its attacks hit. It reports what is inside even while it
// is closed, because attacking is also how a player uses things.
#pragma once

#include "engine/world/Layers.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class IPlayerAttackDetector;
class PlayerControllerBase;

class PlayerAttackController : public QelBehaviour {
 public:
  static void Describe(Type<PlayerAttackController>& type);
  void OnStep() override;

  void SetOwner(PlayerControllerBase& owner);
  PlayerControllerBase& GetOwner() const { return *_owner; }
  /// Each opening hits everything once, beginning with what is inside already.
  void EnableAttackHitbox(bool enable);
  /// Sets `isAttacking` and the hitbox together.
  void SetHitting(bool isHitting);
  void UpdateAttackOverlaps();
  Vec3 GetWorldSpaceHitboxCenter() const;
  /// In order of entry. Some may be gone.
  const std::vector<Ref<IPlayerAttackDetector>>& GetOverlappedObjects() const {
    return _overlappedObjects;
  }

  // The states keep these.
  bool isAttacking = false;
  bool canAttack = true;

 private:
  using Detectors = std::vector<Ref<IPlayerAttackDetector>>;

  Detectors FindDetectors() const;
  void ReportOverlaps(const Detectors& inside);
  void DeliverHits();

  bool useCapsule = false;
  Vec3 attackBoxCenter;
  Vec3 attackBoxSize;  // half extents; of a capsule, the radius and the length of its axis
  LayerMask attackCheckLayers;

  Ref<PlayerControllerBase> _owner;
  float _lastAttackHitboxCheck = 0;
  bool _isAttackHitboxEnabled = false;
  Detectors _overlappedObjects;
  Detectors _hitObjects;
};

}  // namespace Qel
