// The platforms that go wherever something else goes.
#pragma once

#include "game/world/platforms/MovingPlatformBase.h"

namespace Qel {

class AnimationPlayer;
class Collider;

class TransformFollowPlatform : public MovingPlatformBase {
 public:
  static void Describe(Type<TransformFollowPlatform>& type);
  void UpdateMovement(Vec3& goalPosition, Quat& goalRotation, float deltaTime) override;

 protected:
  Ref<Object> target;
};

/// The same, for content that calls the target `followTarget`.
class MovingPlatformFollowTransform : public TransformFollowPlatform {
 public:
  static void Describe(Type<MovingPlatformFollowTransform>& type);
};

/// Follows an object that a clip moves, and keeps that clip in step with the room.
class AnimatedPlatform : public TransformFollowPlatform {
 public:
  static void Describe(Type<AnimatedPlatform>& type);

 private:
  void InitializePlatform() override;
  uint32_t GetPlatformTick() const override;
  void ApplyNewPlatformTick(uint32_t newTick) override;

  Ref<AnimationPlayer> parentAnimation;
  float animationStartTimeOffset = 0;
  float animationSpeedMultiplier = 1;
};

/// The deck of a simulated ship. It chases the body, which smooths out its jolts.
class ShipMovingPlatform : public MovingPlatformBase {
 public:
  static void Describe(Type<ShipMovingPlatform>& type);
  void UpdateMovement(Vec3& goalPosition, Quat& goalRotation, float deltaTime) override;

 private:
  Ref<Rigidbody> targetPhysics;
  float minMoveSpeed = 5;
  float minRotationSpeed = 40;  // radians a second
  float teleportThreshold = 20;
};

/// Gives a loose body a steady surface to stand on. It has no id, since the body is the same for
/// all.
class RigidbodyPlatform : public QelBehaviour, public IMoverController {
 public:
  static void Describe(Type<RigidbodyPlatform>& type);
  void OnStart() override;
  void UpdateMovement(Vec3& goalPosition, Quat& goalRotation, float deltaTime) override;

 private:
  Ref<Rigidbody> targetRigidbody;
  Ref<Collider> targetCollider;
  Ref<Collider> motorCollider;
};

}  // namespace Qel
