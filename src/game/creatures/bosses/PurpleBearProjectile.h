// What the purple bear throws: debris, or a purple ball that the Zavori can bat back at it. It
// rises from the floor, then flies at where the Zavori will be, and goes after four seconds.
#pragma once

#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {

class Collider;
class Rigidbody;

class PurpleBearProjectile : public QelBehaviour,
                             public IPlayerAttackDetector,
                             public ITriggerListener {
 public:
  static constexpr float LIFETIME = 4;  // seconds, from each throw
  static constexpr float AIM_AHEAD = 0.8f;

  static void Describe(Type<PurpleBearProjectile>& type);

  void ZavoriBounceBack();
  void PurpleBearBounceBack();
  void DestroyProjectile();
  /// Four seconds more from now.
  void ExtendProjectileLifespan();

  bool CanBeThrownBack() const { return canBeThrownBack; }
  bool HasBeenThrown() const { return _hasBeenThrown; }
  bool IsDestroyed() const { return _isDestroyed; }
  Vec3 GetVelocity() const { return _velocity; }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnStep() override;
  void OnAttackHit(PlayerAttackController& attackOrigin) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  static constexpr float SPIN = 600;                  // degrees a second
  static constexpr float COLLIDER_BACK_AFTER = 0.2f;  // after a bat back

  Routine Rise();
  void ThrowProjectile();
  void EnableCollider();
  void FlyAt(Vec3 point, float speed);

  float minRandomSpeed = 30;
  float maxRandomSpeed = 50;
  float thresholdHeight = 46;
  bool canBeThrownBack = false;
  Ref<Object> spawnVFX;
  Ref<Object> destroyVFX;
  Vec3 _velocity = VEC_ZERO;
  Vec3 _rotationDirection = VEC_ZERO;
  Ref<Rigidbody> _body;
  Ref<Collider> _collider;
  bool _hasBeenThrown = false;
  float _lifetimeEnd = 0;
  bool _isDestroyed = false;
};

}  // namespace Qel
