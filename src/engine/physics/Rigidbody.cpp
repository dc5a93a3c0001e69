/*
 * Holds a body's motion for the game's code and passes it to Bullet through a proxy that exists
 * only while the component is enabled. Instant pushes change the velocities at once, while lasting
 * ones gather in the pending velocities, weighted by one step. Changes to mass or colliders only
 * mark the proxy, and BuiltProxy has it rebuilt when its figures are next read. Values that are
 * not finite are turned away before they reach this state.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Dynamics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

// Keeps 1 / mass finite, at most 10000.
constexpr float LIGHTEST = 1e-4f;

// Force and Acceleration last for a step instead, so AddForce and AddTorque multiply them by its
// length.
bool IsInstant(ForceMode mode) {
  return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
}

bool IgnoresMass(ForceMode mode) {
  return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
}

/// The turn as an axis whose length is the angle in radians.
Vec3 TurnBetween(Quat from, Quat to) {
  // Spares an unturned body the normalizing of an axis without length, and gives exactly zero.
  if (from == to) return VEC_ZERO;
  const Quat turn = to * Inverse(from);
  // A quaternion and its negative are the same turn, so the sign picks the shorter way: 270
  // degrees become 90 about the opposite axis.
  const Vec3 axis = Vec3(turn.x, turn.y, turn.z) * Sign(turn.w);
  return Normalized(axis) * 2.0f * std::atan2(Length(axis), std::abs(turn.w));
}

}  // namespace

void Read(const Node& node, Axes& axes) {
  // Order and repeats do not matter, so "zx" is the same as "xz". Empty text means none too.
  const std::string letters = node.Text() == "none" ? "" : node.Text();
  if (letters.find_first_not_of("xyz") != std::string::npos) {
    node.FailExpecting("axes such as xz, or none");
  }
  const auto has = [&](char letter) { return letters.find(letter) != std::string::npos; };
  axes = {has('x'), has('y'), has('z')};
}

void Rigidbody::Describe(Type<Rigidbody>& type) {
  // Ahead of other components, so that their enable hooks can already push it.
  type.Order(-1000)
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("interpolate", &Rigidbody::interpolate)
      .Field("continuous", &Rigidbody::continuous)
      .Field("centerOfMass", &Rigidbody::centerOfMass)
      .Field("freezePosition", &Rigidbody::freezePosition)
      .Field("freezeRotation", &Rigidbody::freezeRotation)
      .Operation("SetKinematic", &Rigidbody::SetKinematic);
}

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
  // The field can be set without SetMass, so the limit is applied here as well.
  mass = std::max(mass, LIGHTEST);
  _pose.HearMoves(true);
  _pose.Reset(GetObject());
  _proxy = std::make_unique<BodyProxy>(*this);
  PhysicsWorld::Get().GetDynamics().Add(*_proxy);
  RegroupColliders();
}

void Rigidbody::OnDisable() {
  _pose.HearMoves(false);
  // The proxy has to leave the dynamics before it is destroyed on the next line.
  PhysicsWorld::Get().GetDynamics().Remove(*_proxy);
  _proxy = nullptr;
  _velocity = _angularVelocity = _pendingVelocity = _pendingSpin = VEC_ZERO;
  RegroupColliders();
}

// Runs whenever the body comes, goes or turns kinematic, since its colliders have to be sorted
// anew.
void Rigidbody::RegroupColliders() {
  for (Collider* collider : GetObject().GetAllInChildren<Collider>()) collider->NoteReshaped();
  if (_proxy) _proxy->needsBuild = true;
}

// Null while disabled. Several changes between two reads cost a single rebuild.
const BodyProxy* Rigidbody::BuiltProxy() const {
  if (!_proxy) return nullptr;
  PhysicsWorld::Get().CatchUp();
  PhysicsWorld::Get().GetDynamics().BuildIfDue(*_proxy);
  return _proxy.get();
}

void Rigidbody::SetMass(float value) {
  if (!CheckFinite(*this, std::isfinite(value), "mass") || value == mass) return;
  mass = std::max(value, LIGHTEST);
  if (_proxy) _proxy->needsBuild = true;
}

void Rigidbody::SetKinematic(bool kinematic) {
  // Setting the same value again keeps the motion; a real switch drops it, pending pushes
  // included.
  if (std::exchange(isKinematic, kinematic) == kinematic) return;
  _velocity = _angularVelocity = _pendingVelocity = _pendingSpin = VEC_ZERO;
  RegroupColliders();
}

Vec3 Rigidbody::CenterOfMass() const {
  const BodyProxy* proxy = BuiltProxy();
  // Without a proxy nothing has been worked out from the colliders, so only a centre set by hand
  // is known.
  return proxy ? proxy->centerOfMass : centerOfMass.value_or(VEC_ZERO);
}

void Rigidbody::SetCenterOfMass(Vec3 point) {
  if (!CheckFinite(*this, IsFinite(point), "centre of mass") || centerOfMass == point) return;
  centerOfMass = point;
  if (_proxy) _proxy->needsBuild = true;
}

// The centre is in the body's axes: (0, 1, 0) on a body at (1, 0, 0) with a quarter turn about z
// lies at the origin.
Vec3 Rigidbody::WorldCenterOfMass() const { return Position() + Rotation() * CenterOfMass(); }

Vec3 Rigidbody::Position() const {
  return _proxy ? _pose.Latest(GetObject()).position : GetObject().Position();
}

Quat Rigidbody::Rotation() const {
  return _proxy ? _pose.Latest(GetObject()).rotation : GetObject().Rotation();
}

void Rigidbody::SetPosition(Vec3 position) {
  if (!CheckFinite(*this, IsFinite(position), "position")) return;
  _pose.Place(GetObject(), position);
  // A goal left by an earlier MovePosition must not outlive the jump.
  _goalPosition.reset();
  WakeUp();
}

void Rigidbody::SetRotation(Quat rotation) {
  if (!CheckFinite(*this, IsFinite(rotation), "rotation")) return;
  _pose.Place(GetObject(), rotation);
  _goalRotation.reset();
  WakeUp();
}

// Only notes the goal and moves nothing yet; a later call replaces it.
void Rigidbody::MovePosition(Vec3 position) {
  if (CheckFinite(*this, IsFinite(position), "position")) _goalPosition = position;
  WakeUp();
}

void Rigidbody::MoveRotation(Quat rotation) {
  if (CheckFinite(*this, IsFinite(rotation), "rotation")) _goalRotation = Normalized(rotation);
  WakeUp();
}

void Rigidbody::TravelNow(RigidPose goal) {
  if (!_proxy || !CheckFinite(*this, IsFinite(goal.position) && IsFinite(goal.rotation), "goal")) {
    return;
  }
  _pose.Adopt(GetObject());
  // An unchanged rotation is left bit for bit, so that TurnBetween sees equal ones and gives no
  // spin.
  if (goal.rotation != _pose.current.rotation) goal.rotation = Normalized(goal.rotation);
  _pose.previous = std::exchange(_pose.current, goal);
  // Measured at the centre of mass, so turning about an origin that lies off it gives a velocity
  // too.
  _velocity =
      (_proxy->MassPose(goal).position - _proxy->MassPose(_pose.previous).position) / Time::STEP;
  _angularVelocity = TurnBetween(_pose.previous.rotation, goal.rotation) / Time::STEP;
  _hasTravelled = true;
  _proxy->Show(1);
}

// Checks the value first, so a bad one is caught on a kinematic body too.
bool Rigidbody::Feels(Vec3 value, const char* what) const {
  return CheckFinite(*this, IsFinite(value), what) && !isKinematic;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  if (!Feels(velocity, "velocity")) return;
  _velocity = velocity;
  // Stopping a body is no reason to wake it.
  if (velocity != VEC_ZERO) WakeUp();
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  if (!Feels(velocity, "spin")) return;
  _angularVelocity = velocity;
  if (velocity != VEC_ZERO) WakeUp();
}

// A spin of 2 about z moves a point 3 along x from the centre at 6 along y, on top of the body's
// own velocity.
Vec3 Rigidbody::PointVelocity(Vec3 worldPoint) const {
  return _velocity + Cross(_angularVelocity, worldPoint - WorldCenterOfMass());
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (!Feels(force, "force") || force == VEC_ZERO) return;
  // With mass 2, an Impulse of 10 adds 5 at once, a Force of 10 adds 5 times the step, and an
  // Acceleration of 10 adds 10 times the step.
  const Vec3 change = IgnoresMass(mode) ? force : force / mass;
  if (IsInstant(mode)) {
    _velocity += change;
  } else {
    _pendingVelocity += change * Time::STEP;
  }
  WakeUp();
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  if (!Feels(force + worldPoint, "force")) return;
  AddForce(force, mode);
  // The modes that ignore mass are turned into a real force first, so that the spin still follows
  // from the inertia: a VelocityChange of 3 on mass 2 acts as an Impulse of 6.
  AddTorque(Cross(worldPoint - WorldCenterOfMass(), IgnoresMass(mode) ? force * mass : force),
            IsInstant(mode) ? ForceMode::Impulse : ForceMode::Force);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (!Feels(torque, "torque") || torque == VEC_ZERO) return;
  const Vec3 change = IgnoresMass(mode) ? torque : SpinFrom(torque);
  if (IsInstant(mode)) {
    _angularVelocity += change;
  } else {
    _pendingSpin += change * Time::STEP;
  }
  WakeUp();
}

// The inverse inertia is given along the body's own axes, so the impulse is turned into them,
// scaled, and turned back.
Vec3 Rigidbody::SpinFrom(Vec3 angularImpulse) const {
  const BodyProxy* proxy = BuiltProxy();
  const Vec3 inverseInertia = proxy ? proxy->inverseInertia : Vec3(1 / mass);
  const Quat rotation = Rotation();
  return rotation * (inverseInertia * (Inverse(rotation) * angularImpulse));
}

// The speed along a unit direction that a unit impulse at the point would give it. Mass 2 gives
// 0.5 through the centre; a point 1 to the side, with an inverse inertia of 1, gives 1.5. A
// kinematic body yields nothing.
float Rigidbody::ResponseAt(Vec3 worldPoint, Vec3 direction) const {
  if (isKinematic) return 0;
  const Vec3 lever = Cross(worldPoint - WorldCenterOfMass(), direction);
  return 1 / mass + Dot(SpinFrom(lever), lever);
}

// A disabled body counts as asleep.
bool Rigidbody::IsSleeping() const { return !_proxy || !_proxy->rigid.isActive(); }

void Rigidbody::WakeUp() {
  if (_proxy) _proxy->rigid.activate();
}

}  // namespace Qel
