// The brain of a CharacterMotor: it chooses the velocity and the rotation, and hears what was hit.
#pragma once

#include "engine/base/Ref.h"
#include "engine/physics/Collider.h"

namespace Qel {

struct HitStabilityReport {
  bool isStable = false;  // whether the character can stand on it
};

/// What the motor found under the feet.
struct GroundingReport {
  bool foundAnyGround = false;  // even too steep, vetoed or on a layer that bears no one
  bool isStableOnGround = false;
  Vec3 normal = VEC_UP;  // without ground, the motor's up
  Vec3 point = VEC_ZERO;
  Ref<Collider> collider;
};

/// Called in every physics step, in the order of the first seven.
class IMotorController {
 public:
  virtual void BeforeMotorUpdate(float /*deltaTime*/) {}
  /// In every step that finds stable ground.
  virtual void OnMotorGroundHit(Collider& /*collider*/, Vec3 /*normal*/, Vec3 /*point*/,
                                HitStabilityReport& /*report*/) {}
  virtual void AfterGroundProbe(float /*deltaTime*/) {}
  virtual void UpdateMotorRotation(Quat& /*rotation*/, float /*deltaTime*/) {}
  /// `velocity` arrives as the last step's collisions left it.
  virtual void UpdateMotorVelocity(Vec3& velocity, float deltaTime) = 0;
  virtual void OnMotorMovementHit(Collider& /*collider*/, Vec3 /*normal*/, Vec3 /*point*/,
                                  HitStabilityReport& /*report*/) {}
  virtual void AfterMotorUpdate(float /*deltaTime*/) {}

  /// False makes the collider not exist for this character.
  virtual bool IsColliderSolidForMotor(Collider& /*collider*/) { return true; }
  /// May overrule the motor on whether a surface is ground. It does not snap to one that is not.
  virtual void AdjustHitStability(Collider& /*collider*/, Vec3 /*normal*/, Vec3 /*point*/,
                                  Vec3 /*atPosition*/, Quat /*atRotation*/,
                                  HitStabilityReport& /*report*/) {}
  /// The motor had to push itself out of this collider.
  virtual void OnMotorOverlap(Collider& /*collider*/) {}

 protected:
  ~IMotorController() = default;
};

}  // namespace Qel
