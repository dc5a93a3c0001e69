/*
 * Works out where a joint's two anchors are and turns its spring into forces or torques on the
 * bodies in each step. Springs act wholly through OnStep, while a hinge's tie is a Bullet
 * constraint that Dynamics makes and drops, with only the spring added here. OnStart has to run
 * before a hinge's angles mean anything, since it records the rest rotation.
 */
#include "engine/physics/Joints.h"

#include "engine/physics/Dynamics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

/// The push of a damped spring over one step, worked out for the step's end so that a stiff one
/// stays stable. `response` is the speed that a unit impulse gives.
float SpringImpulse(const Joint& joint, float stretch, float speed, float response) {
  // Solves for the impulse with the stretch and speed that it will itself leave behind. With a
  // step of 0.02, a spring of 1000000, no damper, a stretch of 0.5 and a response of 1, resistance
  // is 400 and the impulse -10000 / 401, about -24.9, which closes 0.499 in the step and does not
  // overshoot.
  const float resistance = (joint.damper + joint.spring * Time::STEP) * Time::STEP;
  return -(joint.spring * stretch * Time::STEP + resistance * speed) / (1 + response * resistance);
}

}  // namespace

void Joint::Describe(Type<Joint>& type) {
  type.Field("connectedBody", &Joint::connectedBody)
      .Field("anchor", &Joint::anchor)
      .Field("connectedAnchor", &Joint::connectedAnchor)
      .Field("spring", &Joint::spring)
      .Field("damper", &Joint::damper);
}

Vec3 Joint::WorldConnectedAnchor() const {
  if (!connectedAnchor) return WorldAnchor();
  return connectedBody ? connectedBody->GetObject().TransformPoint(*connectedAnchor)
                       : *connectedAnchor;
}

void Joint::OnStart() {
  if (connectedAnchor) return;
  connectedAnchor = connectedBody ? connectedBody->GetObject().InverseTransformPoint(WorldAnchor())
                                  : WorldAnchor();
}

// A reference to a destroyed body tests false like an empty one, yet does not equal an empty one.
bool Joint::HasLostItsBody() const { return !connectedBody && connectedBody != Ref<Rigidbody>(); }

void SpringJoint::Describe(Type<SpringJoint>& type) {
  type.Extends<Joint>()
      .Field("minDistance", &SpringJoint::minDistance)
      .Field("maxDistance", &SpringJoint::maxDistance);
}

SpringJoint::SpringJoint() {
  spring = 10;
  damper = 0.2f;
}

void SpringJoint::OnStep() {
  Rigidbody* body = Get<Rigidbody>();
  if (!body || HasLostItsBody()) return;
  const Vec3 own = WorldAnchor(), far = WorldConnectedAnchor();
  const float length = Distance(own, far);
  // Signed: between 1 and 3, a length of 5 gives 2, 0.5 gives -0.5 and 2 gives 0. The inner max
  // keeps the range valid if maxDistance is the smaller.
  const float stretch = length - Clamp(length, minDistance, std::max(minDistance, maxDistance));
  if (stretch == 0) return;

  // Points away from the far anchor, so a positive stretch gives a negative impulse, which pulls
  // inward.
  const Vec3 direction = Normalized(own - far);
  Vec3 velocity = body->PointVelocity(own);
  float response = body->ResponseAt(own, direction);
  if (connectedBody) {
    velocity -= connectedBody->PointVelocity(far);
    response += connectedBody->ResponseAt(far, direction);
  }
  const Vec3 force =
      direction * SpringImpulse(*this, stretch, Dot(velocity, direction), response) / Time::STEP;
  body->AddForceAtPosition(force, own);
  if (connectedBody) connectedBody->AddForceAtPosition(-force, far);
}

void HingeJoint::Describe(Type<HingeJoint>& type) {
  type.Extends<Joint>().Field("axis", &HingeJoint::axis).Field("limits", &HingeJoint::limits);
}

void HingeJoint::OnEnable() { PhysicsWorld::Get().GetDynamics().Add(*this); }
void HingeJoint::OnDisable() { PhysicsWorld::Get().GetDynamics().Remove(*this); }

void HingeJoint::OnStart() {
  Joint::OnStart();
  // Works because _restRotation is still NO_ROTATION here, so RestRotation gives the connected
  // body's rotation alone, or none.
  _restRotation = Inverse(RestRotation()) * GetObject().Rotation();
}

Quat HingeJoint::RestRotation() const {
  return connectedBody ? connectedBody->Rotation() * _restRotation : _restRotation;
}

float HingeJoint::Angle() const {
  // Any direction square to the axis will do, as only its turn about the axis is measured.
  const Vec3 spoke = Perpendicular(axis);
  return SignedAngle(spoke, Inverse(RestRotation()) * GetObject().Rotation() * spoke, axis);
}

void HingeJoint::OnStep() {
  Rigidbody* body = Get<Rigidbody>();
  if (!body || body->IsSleeping() || (spring == 0 && damper == 0)) return;
  const Vec3 worldAxis = GetObject().TransformDirection(Normalized(axis));
  const float spin = Dot(body->AngularVelocity(), worldAxis);
  const float response = Dot(body->SpinFrom(worldAxis), worldAxis);
  const float impulse = SpringImpulse(*this, Angle() * DEG_TO_RAD, spin, response);
  // Nudging a body that hangs at rest would keep it awake for ever.
  constexpr float FAINTEST_SPIN = 1e-3f;
  if (std::abs(impulse * response) > FAINTEST_SPIN)
    body->AddTorque(worldAxis * impulse / Time::STEP);
}

}  // namespace Qel
