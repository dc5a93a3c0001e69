// Sounds that follow how something moves.
#pragma once

#include "engine/physics/Contacts.h"
#include "game/sound/SoundEmitter.h"

namespace Qel {

class RigidbodySplineFollower;
class SimpleTransformLoopMover;

/// A body thuds when it hits grass, and only grass.
class AudioMaterialImpact : public QelBehaviour, public ICollisionListener {
 public:
  static void Describe(Type<AudioMaterialImpact>& type);
  void OnCollisionEnter(const Collision& collision) override;

 private:
  float maxSqrMagnitude = 100;  // the squared speed of the loudest impact
};

/// Creaks for as long as a body turns.
class HingeSound : public SoundEmitter {
 public:
  static void Describe(Type<HingeSound>& type);
  void OnLateFrame() override;

 protected:
  // Radians a second.
  static constexpr float ANGULAR_VELOCITY_THRESHOLD = 0.03f;
  static constexpr float ANGULAR_VELOCITY_MAX = 2;

  virtual void OnSoundLoopStart() {}
  virtual void OnSoundLoopStop() {}
  virtual void OnAngularMovement(float /*localAngularVelocity*/) {}

  Ref<Rigidbody> rigidBody;
  AudioParam angularVelocityParam;

 private:
  AudioEvent soundLoopStart, soundLoopStop;
  bool isSoundLoopPlaying = false;
};

/// Runs a loop while a body slides along its rail.
class AudioSplineObject : public SoundEmitter {
 public:
  static void Describe(Type<AudioSplineObject>& type);
  void OnStep() override;

 private:
  static constexpr float MIN_SPEED = 1;
  static constexpr float MAX_SPEED = 50;

  Ref<RigidbodySplineFollower> splineFollower;
  AudioParam speedParam;  // 0..1
  AudioEvent moveSoundLoopStart, moveSoundLoopStop;
  bool isSoundPlaying = false;
};

/// An endless loop that follows a mover's speed.
class MovingSoundObject : public SoundEmitter {
 public:
  static void Describe(Type<MovingSoundObject>& type);
  void OnStart() override { Post(movementSoundLoopStart); }
  void OnLateFrame() override;

 private:
  static constexpr float MAX_PARAM_SPEED = 25;

  Ref<SimpleTransformLoopMover> simpleTransformLoopMover;
  AudioEvent movementSoundLoopStart;
  AudioParam speedParam;  // units a second
};

/// Marks a mover's setting off and coming to rest.
class MovingTransformSoundEvents : public SoundEmitter {
 public:
  static void Describe(Type<MovingTransformSoundEvents>& type);
  void OnCreate() override { SetSwitch(movingSurfaceType); }
  void OnLateFrame() override;
  void OnDisable() override { Post(movingSoundEventStop); }

 private:
  Ref<SimpleTransformLoopMover> simpleTransformLoopMover;
  float moveThreshold = 1;  // units a second
  AudioEvent movingSoundEventStart, movingSoundEventStop;
  AudioSwitch movingSurfaceType;
  bool wasMovingLastFrame = false;
};

}  // namespace Qel
