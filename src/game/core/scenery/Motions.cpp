/*
 * Moves objects by various means: the clock, a repeating routine, a platform mover's callback, a
 * single push or a tween. The shaking and resetting behaviours note a pose on creation and measure
 * from it later, so the object must already stand in its proper place by then.
 */
#include "game/core/scenery/Motions.h"

#include "engine/base/Random.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/core/helpers/FastMath.h"

namespace Qel {

void SimpleRotation::Describe(Type<SimpleRotation>& type) {
  type.Field("speed", &SimpleRotation::speed);
}

void SimpleRotation::OnAboutToDraw(Camera&) {
  // The angle comes from the clock and is not added up, so undrawn frames lose nothing: 90 degrees
  // a second gives 180 at 2 seconds.
  GetObject().SetLocalRotation(Euler(speed * Time::Now()));
}

void ShakeObject::Describe(Type<ShakeObject>& type) {
  type.Field("shakeRadius", &ShakeObject::shakeRadius);
}

Routine ShakeObject::Shake() {
  constexpr float INTERVAL = 0.06f;
  // The loop has no end of its own; OnDisable stops it.
  while (true) {
    // Each jump starts from the rest position, so the object cannot drift away.
    GetObject().SetPosition(_restPosition + Chance().InsideUnitSphere() * shakeRadius);
    co_await Seconds(INTERVAL);
  }
}

void SimpleMove::Describe(Type<SimpleMove>& type) {
  type.Field("mover", &SimpleMove::mover, Required)
      .Field("forward", &SimpleMove::forward)
      .Field("maxZ", &SimpleMove::maxZ)
      .Field("speed", &SimpleMove::speed);
}

void SimpleMove::UpdateMovement(Vec3& goalPosition, Quat&, float deltaTime) {
  goalPosition.z += (forward ? speed : -speed) * deltaTime;
  // The turn comes after the end is passed: 9.99 plus a step of 0.04 gives 10.03, and the next
  // step goes back.
  if (goalPosition.z > maxZ) forward = false;
  if (goalPosition.z < 0) forward = true;
}

void RandomForce::Describe(Type<RandomForce>& type) { type.Field("force", &RandomForce::force); }

void RandomForce::OnStart() {
  for (const Object* child : GetObject().Children()) {
    if (auto* body = child->Get<Rigidbody>())
      body->AddForce(FastMath::GetRandomPointInBox(Chance(), Vec3(-force), Vec3(force)));
  }
}

void TransformSetter::Describe(Type<TransformSetter>& type) {
  type.Operation("ResetPos", &TransformSetter::ResetPos)
      .Operation("ResetRot", &TransformSetter::ResetRot);
}

void TransformSetter::OnCreate() {
  // Local values match the local tweens below, so a reset still fits after the parent has moved.
  _position = GetObject().LocalPosition();
  _rotation = GetObject().LocalRotation();
}

void TransformSetter::ResetPos(float duration) {
  // Ends earlier tweens first, so that two do not pull at the object together.
  Tweens::Kill(GetObject());
  Tweens::MoveLocal(GetObject(), _position, duration).SetEase(Ease::Linear);
}

void TransformSetter::ResetRot(float duration) {
  Tweens::Kill(GetObject());
  Tweens::RotateLocal(GetObject(), _rotation, duration).SetEase(Ease::Linear);
}

}  // namespace Qel
