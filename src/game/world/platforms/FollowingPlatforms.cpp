/*
 * Gives platforms their goal pose from something else in the scene: a plain object, an animated
 * one or a physics body. The UpdateMovement overrides write into the goal passed to them and leave
 * it unchanged when their source is gone. An animated platform also converts between clip time and
 * platform ticks, so that its place in the clip can be read and set.
 */
#include "game/world/platforms/FollowingPlatforms.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/world/Type.h"

namespace Qel {

void TransformFollowPlatform::Describe(Type<TransformFollowPlatform>& type) {
  type.Field("target", &TransformFollowPlatform::target, Required);
}

void TransformFollowPlatform::UpdateMovement(Vec3& goalPosition, Quat& goalRotation, float) {
  if (!target) return;
  goalPosition = target->Position();
  goalRotation = target->Rotation();
}

void MovingPlatformFollowTransform::Describe(Type<MovingPlatformFollowTransform>& type) {
  type.Field("followTarget", &MovingPlatformFollowTransform::target, Required);
}

void AnimatedPlatform::Describe(Type<AnimatedPlatform>& type) {
  type.Extends<TransformFollowPlatform>()
      .Field("parentAnimation", &AnimatedPlatform::parentAnimation)
      .Field("animationStartTimeOffset", &AnimatedPlatform::animationStartTimeOffset)
      .Field("animationSpeedMultiplier", &AnimatedPlatform::animationSpeedMultiplier);
}

void AnimatedPlatform::InitializePlatform() {
  MovingPlatformBase::InitializePlatform();
  if (!parentAnimation) return;
  // Repeat wraps the offset into the clip: 7 seconds in a clip of 5 starts at 2.
  parentAnimation->SetClipTime(Repeat(animationStartTimeOffset, parentAnimation->Length()));
  parentAnimation->SetSpeed(animationSpeedMultiplier);
}

uint32_t AnimatedPlatform::GetPlatformTick() const {
  if (!parentAnimation) return 0;
  // The inverse of ApplyNewPlatformTick, so the two must change together. With offset 2 and
  // multiplier 0.5, clip time 5 gives 6 seconds of ticks, and applying those gives 2 + 6 * 0.5 = 5
  // again. The multiplier must not be 0.
  return ToTicks((parentAnimation->ClipTime() - animationStartTimeOffset) /
                 animationSpeedMultiplier);
}

void AnimatedPlatform::ApplyNewPlatformTick(uint32_t newTick) {
  if (parentAnimation)
    parentAnimation->SetClipTime(animationStartTimeOffset +
                                 ToSeconds(newTick) * animationSpeedMultiplier);
}

void ShipMovingPlatform::Describe(Type<ShipMovingPlatform>& type) {
  type.Field("targetPhysics", &ShipMovingPlatform::targetPhysics)
      .Field("minMoveSpeed", &ShipMovingPlatform::minMoveSpeed)
      .Field("minRotationSpeed", &ShipMovingPlatform::minRotationSpeed)
      .Field("teleportThreshold", &ShipMovingPlatform::teleportThreshold);
}

void ShipMovingPlatform::UpdateMovement(Vec3& goalPosition, Quat& goalRotation, float deltaTime) {
  if (!targetPhysics || !targetPhysics->GetObject().IsActive()) return;
  const Rigidbody& ship = *targetPhysics;
  const bool isFarBehind = Distance(goalPosition, ship.Position()) > teleportThreshold;
  // Past the threshold the time is unlimited, so both moves below reach the ship in one step.
  const float time = isFarBehind ? INFINITE : deltaTime;
  // The extra minMoveSpeed lets the platform close a gap even when the ship stands still. With the
  // ship at 4, a minimum of 1 and a step of 0.02, it moves at most 0.1.
  goalPosition =
      MoveTowards(goalPosition, ship.Position(), (Length(ship.Velocity()) + minMoveSpeed) * time);
  goalRotation =
      RotateTowards(goalRotation, ship.Rotation(),
                    (Length(ship.AngularVelocity()) + minRotationSpeed) * RAD_TO_DEG * time);
}

void RigidbodyPlatform::Describe(Type<RigidbodyPlatform>& type) {
  type.Field("targetRigidbody", &RigidbodyPlatform::targetRigidbody, Required)
      .Field("targetCollider", &RigidbodyPlatform::targetCollider)
      .Field("motorCollider", &RigidbodyPlatform::motorCollider);
}

void RigidbodyPlatform::OnStart() {
  Require<PlatformMover>().SetController(this);
  // Under a moving parent the platform would be carried by it as well as by its goal.
  GetObject().SetParent(nullptr);
  if (motorCollider && targetCollider) Physics::IgnoreCollision(*motorCollider, *targetCollider);
}

void RigidbodyPlatform::UpdateMovement(Vec3& goalPosition, Quat& goalRotation, float) {
  if (!targetRigidbody) return;
  goalPosition = targetRigidbody->Position();
  goalRotation = targetRigidbody->Rotation();
}

}  // namespace Qel
