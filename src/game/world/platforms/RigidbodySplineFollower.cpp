/*
 * Each step projects the body onto the path, snaps its pose to that sample and rebuilds its
 * velocity along the path from the old speed and the pull of the slope. A player's hit only adds
 * an impulse to the body, which a later step turns into motion along the rail.
 */
#include "game/world/platforms/RigidbodySplineFollower.h"

#include "engine/physics/Rigidbody.h"
#include "engine/spline/Spline.h"
#include "engine/world/Type.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/PlayerControllerBase.h"

namespace Qel {
namespace {

constexpr float STILL_SQR = 0.01f;  // a pull weaker than this is no pull

}  // namespace

void RigidbodySplineFollower::Describe(Type<RigidbodySplineFollower>& type) {
  using Self = RigidbodySplineFollower;
  type.Field("pathProjector", &Self::pathProjector)
      .Field("body", &Self::body)
      .Field("canBeHitByPlayer", &Self::canBeHitByPlayer)
      .Field("playerHitForce", &Self::playerHitForce)
      .Field("gravity", &Self::gravity)
      .Field("maxVelocity", &Self::maxVelocity);
}

void RigidbodySplineFollower::EnableSplineFollowed(bool enable) {
  if (pathProjector) pathProjector->SetEnabled(true);
  // The world's gravity must be off on the rail, since OnStep adds its own and the fall would
  // count twice.
  if (body) body->useGravity = !enable;
  SetEnabled(enable);
}

void RigidbodySplineFollower::OnStep() {
  if (!pathProjector || !body) return;
  Rigidbody& rb = *body;
  const SplineSample sample = pathProjector->Project(rb.Position());
  rb.SetPosition(sample.position);
  rb.SetRotation(sample.rotation);

  const Vec3 along = sample.forward;
  // Divides the projection below. With a gravity of 50 and a forward of (0.8, -0.6, 0), the dot
  // product is 30 and the pull (24, -18, 0).
  const float alongSqr = SqrLength(along);
  Vec3 velocity = rb.Velocity();
  // Only the part of the fall that lies along the rail moves the body: none on a level stretch.
  const Vec3 pull =
      alongSqr < FLOAT_EPSILON ? VEC_ZERO : along * (Dot(Vec3(0, -gravity, 0), along) / alongSqr);
  if (SqrLength(pull) >= STILL_SQR) velocity += pull * Time::STEP;

  const float speed = std::min(Length(velocity), maxVelocity);
  _velocityMagnitude = speed;
  // Only the sign of the dot product counts. A velocity straight across the rail gives 0 and so
  // goes forward.
  const float heading = Dot(velocity, along) < 0 ? -1.0f : 1.0f;
  rb.SetVelocity(along * speed * heading);
  rb.SetAngularVelocity(VEC_ZERO);
}

void RigidbodySplineFollower::OnAttackHit(PlayerAttackController& attackOrigin) {
  if (!canBeHitByPlayer || !body) return;
  const Vec3 away = GetObject().Position() - attackOrigin.GetOwner().GetPosition();
  // Two objects at the same spot have no direction between them, so the impulse is then zero.
  const Vec3 direction = SqrLength(away) < FLOAT_EPSILON ? VEC_ZERO : Normalized(away);
  body->AddForce(direction * playerHitForce, ForceMode::Impulse);
}

}  // namespace Qel
