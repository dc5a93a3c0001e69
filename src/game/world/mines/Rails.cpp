/*
 * Trigger callbacks that look for a cart behind the collider that came in and ignore everything
 * else. One hands the cart its rail; the other changes the speed of an unheld cart.
 */
#include "game/world/mines/Rails.h"

#include "engine/physics/Collider.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/spline/Spline.h"
#include "engine/world/Type.h"
#include "game/world/mines/GrabbableMinekart.h"
#include "game/world/physics/QelRigidbody.h"

namespace Qel {
namespace {

constexpr float STILL_SQR = 0.01f;

}  // namespace

void RailSpline::Describe(Type<RailSpline>& type) { type.Field("spline", &RailSpline::spline); }

void RailSpline::OnTriggerEnter(Collider& other) {
  if (GrabbableMinekart* cart = MinekartOf(other)) cart->SetRail(*this);
}

void RailBoost::Describe(Type<RailBoost>& type) {
  type.Field("railSpline", &RailBoost::railSpline).Field("boostForce", &RailBoost::boostForce);
}

void RailBoost::OnTriggerEnter(Collider& other) {
  GrabbableMinekart* cart = MinekartOf(other);
  if (!cart || cart->IsHeld() || !cart->Body()) return;
  QelRigidbody& body = *cart->Body();
  const Vec3 velocity = body.GetVelocity();
  // Below a speed of 0.1 the velocity is too small to give a dependable direction, so a cart at
  // rest is pushed the way it faces.
  const Vec3 direction =
      SqrLength(velocity) < STILL_SQR ? cart->GetObject().Forward() : Normalized(velocity);
  body.AddForce(direction * boostForce);
  if (cart->Sparks()) cart->Sparks()->Play();
}

}  // namespace Qel
