/*
 * Derives sounds from physics and movement. Grass impacts are single events scaled by collision
 * speed. The other components poll a body or mover every frame or step, feed its speed to an audio
 * parameter, or compare it with a threshold. A stored flag turns that comparison into one start
 * and one stop event per movement, instead of one per frame.
 */
#include "game/sound/objects/MotionSounds.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/sound/AudioManager.h"
#include "game/sound/MaterialAudioManager.h"
#include "game/world/platforms/RigidbodySplineFollower.h"
#include "game/world/platforms/SimpleTransformLoopMover.h"

namespace Qel {

void AudioMaterialImpact::Describe(Type<AudioMaterialImpact>& type) {
  type.Field("maxSqrMagnitude", &AudioMaterialImpact::maxSqrMagnitude);
}

void AudioMaterialImpact::OnCollisionEnter(const Collision& collision) {
  const Object& other = collision.collider->GetObject();
  if (!other.HasTag("Grass")) return;
  // Strength grows with the square of the speed: with the default of 100, a hit at speed 5 gives
  // 25 / 100 = 0.25 and one at 10 gives 1. Nothing is capped here, so faster hits pass values
  // above 1, and maxSqrMagnitude must not be zero.
  audioManager->GetMaterialManager().PostMaterialImpactEvent(
      QELUtils::ComputeCollisionPosition(collision), NO_ROTATION,
      MaterialTypeManager::GetMaterialType(&other),
      SqrLength(collision.relativeVelocity) / maxSqrMagnitude);
}

void HingeSound::Describe(Type<HingeSound>& type) {
  type.Field("rigidBody", &HingeSound::rigidBody)
      .Field("soundLoopStart", &HingeSound::soundLoopStart)
      .Field("soundLoopStop", &HingeSound::soundLoopStop)
      .Field("angularVelocityParam", &HingeSound::angularVelocityParam);
}

// Starts the loop at 0.03 radians a second and stops it below that. The three virtual hooks let a
// derived class add to the start, the movement and the stop.
void HingeSound::OnLateFrame() {
  if (!rigidBody) return;
  // The length has no sign, so turning either way sounds the same; a spin of 5 is reported as 2.
  const float spin = std::min(Length(rigidBody->AngularVelocity()), ANGULAR_VELOCITY_MAX);
  if (spin >= ANGULAR_VELOCITY_THRESHOLD) {
    if (!isSoundLoopPlaying) {
      Post(soundLoopStart);
      OnSoundLoopStart();
      isSoundLoopPlaying = true;
    }
    SetParam(angularVelocityParam, spin);
    OnAngularMovement(spin);
  } else if (isSoundLoopPlaying) {
    Post(soundLoopStop);
    // Clears the last spin value, which would otherwise stay in the parameter after the loop has
    // stopped.
    SetParam(angularVelocityParam, 0);
    OnSoundLoopStop();
    isSoundLoopPlaying = false;
  }
}

void AudioSplineObject::Describe(Type<AudioSplineObject>& type) {
  type.Field("splineFollower", &AudioSplineObject::splineFollower)
      .Field("speedParam", &AudioSplineObject::speedParam)
      .Field("moveSoundLoopStart", &AudioSplineObject::moveSoundLoopStart)
      .Field("moveSoundLoopStop", &AudioSplineObject::moveSoundLoopStop);
}

void AudioSplineObject::OnStep() {
  if (!splineFollower) return;
  const float speed = splineFollower->GetVelocityMagnitude();
  const bool isMoving = speed >= MIN_SPEED;
  // Posts only when the state changes. The flag starts as false, so a body that never reaches
  // speed 1 posts nothing.
  if (isMoving != isSoundPlaying) Post(isMoving ? moveSoundLoopStart : moveSoundLoopStop);
  isSoundPlaying = isMoving;
  // Speed 1 gives 0.02, 25 gives 0.5, and 50 or more gives 1. The value is left alone while the
  // body rests.
  if (isMoving) SetParam(speedParam, Clamp01(speed / MAX_SPEED));
}

void MovingSoundObject::Describe(Type<MovingSoundObject>& type) {
  type.Field("simpleTransformLoopMover", &MovingSoundObject::simpleTransformLoopMover)
      .Field("movementSoundLoopStart", &MovingSoundObject::movementSoundLoopStart)
      .Field("speedParam", &MovingSoundObject::speedParam);
}

void MovingSoundObject::OnLateFrame() {
  if (!simpleTransformLoopMover) return;
  // The loop itself never stops here; a resting mover just sends 0, and a speed of 40 is sent as
  // 25.
  SetParam(speedParam, Clamp(simpleTransformLoopMover->GetMovementSpeed(), 0.0f, MAX_PARAM_SPEED));
}

void MovingTransformSoundEvents::Describe(Type<MovingTransformSoundEvents>& type) {
  type.Field("simpleTransformLoopMover", &MovingTransformSoundEvents::simpleTransformLoopMover)
      .Field("moveThreshold", &MovingTransformSoundEvents::moveThreshold)
      .Field("movingSoundEventStart", &MovingTransformSoundEvents::movingSoundEventStart)
      .Field("movingSoundEventStop", &MovingTransformSoundEvents::movingSoundEventStop)
      .Field("movingSurfaceType", &MovingTransformSoundEvents::movingSurfaceType);
}

void MovingTransformSoundEvents::OnLateFrame() {
  if (!simpleTransformLoopMover) return;
  // A speed equal to the threshold counts as moving.
  const bool isMoving = simpleTransformLoopMover->GetMovementSpeed() >= moveThreshold;
  if (isMoving != wasMovingLastFrame) Post(isMoving ? movingSoundEventStart : movingSoundEventStop);
  wasMovingLastFrame = isMoving;
}

}  // namespace Qel
