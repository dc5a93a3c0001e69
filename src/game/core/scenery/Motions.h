// Small behaviours that move an object by themselves.
#pragma once

#include "engine/motor/PlatformMover.h"
#include "engine/render/Drawable.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

/// Spins with the clock. It costs nothing while its object is out of sight.
class SimpleRotation : public QelBehaviour, public IAboutToDrawListener {
 public:
  static void Describe(Type<SimpleRotation>& type);
  void OnAboutToDraw(Camera& camera) override;

  Vec3 speed;  // degrees a second about each axis
};

/// Trembles around the place where it was created.
class ShakeObject : public QelBehaviour {
 public:
  static void Describe(Type<ShakeObject>& type);
  void OnCreate() override { _restPosition = GetObject().Position(); }
  void OnEnable() override { StartRoutine(Shake()); }
  void OnDisable() override { StopAllRoutines(); }

 private:
  Routine Shake();

  float shakeRadius = 0.1f;
  Vec3 _restPosition;
};

/// Shuttles a platform along the world's z, between 0 and `maxZ`.
class SimpleMove : public QelBehaviour, public IMoverController {
 public:
  static void Describe(Type<SimpleMove>& type);
  void OnStart() override { mover->SetController(this); }
  void UpdateMovement(Vec3& goalPosition, Quat& goalRotation, float deltaTime) override;

 private:
  Ref<PlatformMover> mover;
  bool forward = true;
  float maxZ = 10;
  float speed = 2;
};

/// Scatters the bodies among its children, as of something that breaks.
class RandomForce : public QelBehaviour {
 public:
  static void Describe(Type<RandomForce>& type);
  void OnStart() override;

 private:
  float force = 100;
};

/// Lets scene events send an object back to the pose that it was created in.
class TransformSetter : public QelBehaviour {
 public:
  static void Describe(Type<TransformSetter>& type);
  void OnCreate() override;
  void ResetPos(float duration);
  void ResetRot(float duration);

 private:
  Vec3 _position;
  Quat _rotation;
};

}  // namespace Qel
