/*
 * Takes a rigid body into Bullet and back around a physics step. BeforeSimulation writes the
 * component's pose and velocities over, and AfterSimulation reads the outcome for a dynamic body.
 * A kinematic body is moved by TravelToGoal instead, and Bullet is merely shown where it went.
 * Bullet places a body by its centre of mass and the component by its object's origin, so poses
 * are shifted by centerOfMass on the way in and out; Build sets that offset and has to run again
 * when the parts change.
 */
#include "engine/physics/BodyProxy.h"

#include "engine/physics/PhysicsWorld.h"

namespace Qel {
namespace {

/// Below both for two seconds, a body falls asleep.
constexpr float SLEEP_SPEED = 0.1f;
constexpr float SLEEP_SPIN = 0.15f;
/// The share of a continuous body that is swept; the rest sinks in and makes the contact.
constexpr float CORE_SHARE = 0.8f;

Vec3 FreeAxes(Axes frozen) { return {!frozen.x, !frozen.y, !frozen.z}; }
// The floor of zero lets a very strong drag stop the body within one step instead of turning it
// round.
Vec3 Dragged(Vec3 velocity, float drag) { return velocity * std::max(0.0f, 1 - drag * Time::STEP); }

/// Half the size of the box around a part, along its own axes.
Vec3 HalfSizeOf(const ColliderProxy& part) { return part.shape.Size().BoundsAt({}).extents; }

}  // namespace

// The root turns Bullet's product into a geometric mean: surfaces of 0.4 and 0.9 meet with 0.6,
// and two of 0.5 with 0.5. A negative friction counts as 0.
void SetSurface(btCollisionObject& object, const Collider& collider) {
  object.setFriction(std::sqrt(std::max(collider.Friction(), 0.0f)));  // Bullet multiplies the two
  object.setRestitution(collider.Bounciness());
}

BodyProxy::BodyProxy(Rigidbody& component) : owner(component), rigid(0, nullptr, shape.get()) {
  rigid.setUserPointer(this);
  // BeforeSimulation adds gravity itself, as useGravity may be off for one body.
  rigid.setFlags(BT_DISABLE_WORLD_GRAVITY);
  rigid.setSleepingThresholds(SLEEP_SPEED, SLEEP_SPIN);
}

// Weighs the parts by the volume of their boxes: volumes 1 at x = 0 and 2 at x = 3 put the centre
// at x = 2. Without any volume it is the body's origin.
Vec3 BodyProxy::CenterOfParts() const {
  Vec3 sum = VEC_ZERO;
  float total = 0;
  for (const ColliderProxy* part : parts) {
    const Bounds bounds = part->shape.Size().BoundsAt(part->poseInBody);
    const Vec3 half = HalfSizeOf(*part);
    const float volume = half.x * half.y * half.z;
    sum += bounds.center * volume;
    total += volume;
  }
  return total > 0 ? sum / total : VEC_ZERO;
}

void BodyProxy::Build() {
  needsBuild = false;
  // Comes first, because the parts are placed relative to it below.
  centerOfMass = owner.centerOfMass.value_or(CenterOfParts());
  shape = std::make_unique<btCompoundShape>();
  partShapes.clear();
  for (const ColliderProxy* part : parts) {
    partShapes.push_back(part->shape.BulletShape());
    const RigidPose pose{part->poseInBody.position - centerOfMass, part->poseInBody.rotation};
    shape->addChildShape(ToBullet(pose), partShapes.back().get());
  }
  rigid.setCollisionShape(shape.get());
  // The first part's surface speaks for the whole body.
  if (!parts.empty()) SetSurface(rigid, parts.front()->collider);

  btVector3 inertia = ToBullet(Vec3(owner.mass));
  // A compound takes the inertia of its bounding box, which for a centred ball of mass 1 and
  // radius 1 is about 0.67 instead of 0.4. A lone ball is therefore asked directly.
  if (IsDynamic() && parts.size() == 1 && partShapes[0]->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    partShapes[0]->calculateLocalInertia(owner.mass, inertia);
  } else if (!parts.empty()) {
    shape->calculateLocalInertia(owner.mass, inertia);
  }
  rigid.setMassProps(IsDynamic() ? owner.mass : 0, IsDynamic() ? inertia : ToBullet(VEC_ZERO));
  // Must follow setMassProps, which marks a body without mass as static; this replaces that mark.
  rigid.setCollisionFlags(IsDynamic() ? 0 : btCollisionObject::CF_KINEMATIC_OBJECT);
  inverseInertia = FromBullet(rigid.getInvInertiaDiagLocal());
  rigid.setCenterOfMassTransform(ToBullet(MassPose(owner._pose.current)));
  rigid.forceActivationState(ACTIVE_TAG);
  rigid.setDeactivationTime(0);
}

void BodyProxy::Adopt() {
  if (owner._pose.Adopt(owner.GetObject())) owner.WakeUp();
}

void BodyProxy::Show(float fraction) {
  SteppedPose& pose = owner._pose;
  // A kinematic body that is not under way leaves its object to whoever else moves it.
  if (IsDynamic() || pose.previous != pose.current) {
    pose.Show(owner.GetObject(), owner.interpolate ? fraction : 1);
  }
}

// Fills in a missing half of the goal from the latest pose, so a goal for the position alone keeps
// the rotation. If the component has already travelled in this step, the goals are just cleared.
void BodyProxy::TravelToGoal() {
  if (!owner._hasTravelled) {
    const SteppedPose& pose = owner._pose;
    if (!owner._goalPosition && !owner._goalRotation && pose.previous == pose.current &&
        pose.IsAsSeen(owner.GetObject())) {
      // A body that nothing moves stays where it stood, as travelling there would leave it.
      owner._velocity = owner._angularVelocity = VEC_ZERO;
    } else {
      const RigidPose here = pose.Latest(owner.GetObject());
      owner.TravelNow({owner._goalPosition.value_or(here.position),
                       owner._goalRotation.value_or(here.rotation)});
    }
  }
  owner._hasTravelled = false;
  owner._goalPosition.reset();
  owner._goalRotation.reset();
}

void BodyProxy::BeforeSimulation(Vec3 gravity) {
  SteppedPose& pose = owner._pose;
  if (!IsDynamic()) {
    // Bullet takes a kinematic body's velocity from the difference between these two.
    const btTransform now = ToBullet(MassPose(pose.current));
    // The second test catches a body that was placed elsewhere with equal previous and current
    // poses.
    const bool hasMoved = pose.previous != pose.current || !(now == rigid.getWorldTransform());
    rigid.setWorldTransform(now);
    rigid.setInterpolationWorldTransform(
        pose.previous == pose.current ? now : ToBullet(MassPose(pose.previous)));
    // An active kinematic body wakes what it touches, while a sleeping one lets its neighbours
    // fall asleep.
    rigid.forceActivationState(hasMoved ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  } else {
    pose.previous = pose.current;
    pose.current = {std::exchange(owner._goalPosition, {}).value_or(pose.current.position),
                    std::exchange(owner._goalRotation, {}).value_or(pose.current.rotation)};
    // Pending pushes stay stored while the body sleeps, and no gravity builds up.
    if (!rigid.isActive()) return;

    const Vec3 fall = owner.useGravity ? gravity * Time::STEP : VEC_ZERO;
    const Vec3 pushed = owner._velocity + std::exchange(owner._pendingVelocity, VEC_ZERO) + fall;
    const Vec3 spun = owner._angularVelocity + std::exchange(owner._pendingSpin, VEC_ZERO);
    owner._velocity = Dragged(pushed, owner.drag) * FreeAxes(owner.freezePosition);
    owner._angularVelocity =
        ClampLength(Dragged(spun, owner.angularDrag), owner.maxAngularVelocity) *
        FreeAxes(owner.freezeRotation);
    // Keeps contacts from pushing the body along a frozen axis during the simulation.
    rigid.setLinearFactor(ToBullet(FreeAxes(owner.freezePosition)));
    rigid.setAngularFactor(ToBullet(FreeAxes(owner.freezeRotation)));
    rigid.setCenterOfMassTransform(ToBullet(MassPose(pose.current)));
  }
  approachVelocity = owner._velocity;
  rigid.setLinearVelocity(ToBullet(owner._velocity));
  rigid.setAngularVelocity(ToBullet(owner._angularVelocity));
}

void BodyProxy::AfterSimulation() {
  if (!IsDynamic()) return;
  if (!rigid.isActive()) {
    // Clears the small remainder of speed with which the body fell asleep.
    owner._velocity = owner._angularVelocity = approachVelocity = VEC_ZERO;
    return;
  }
  const RigidPose massPose = FromBullet(rigid.getWorldTransform());
  const RigidPose reached{massPose.ToWorld(-centerOfMass), massPose.rotation};
  // On a bad result the pose keeps its last value and the body stops.
  if (!CheckFinite(owner, IsFinite(reached.position) && IsFinite(reached.rotation), "motion")) {
    owner._velocity = owner._angularVelocity = VEC_ZERO;
    return;
  }
  RigidPose& pose = owner._pose.current;
  // At this point pose still holds where the step began.
  pose = owner.continuous && !parts.empty() ? StoppedAtWalls(pose, reached) : reached;
  owner._velocity = FromBullet(rigid.getLinearVelocity());
  owner._angularVelocity =
      ClampLength(FromBullet(rigid.getAngularVelocity()), owner.maxAngularVelocity);
}

/// Bullet sweeps only bodies of one convex shape, and knows nothing of our layers.
RigidPose BodyProxy::StoppedAtWalls(const RigidPose& from, const RigidPose& to) const {
  const ColliderProxy& core = *parts.front();
  const Vec3 half = HalfSizeOf(core);
  const float radius = std::min({half.x, half.y, half.z}) * CORE_SHARE;
  const Vec3 travel = to.position - from.position;
  // A step shorter than the core cannot carry it past a wall unnoticed. With a smallest half size
  // of 0.5 the radius is 0.4, so a step of 0.3 is accepted as it is and one of 2 is swept.
  if (Length(travel) < radius) return to;

  const Vec3 start = from.ToWorld(core.shape.Size().BoundsAt(core.poseInBody).center);
  for (const RaycastHit& hit : Physics::SphereCastAll(start, radius, travel, Length(travel))) {
    const ColliderProxy& wall = *hit.collider->Proxy();
    // The first hit that counts ends the search, which relies on the hits coming nearest first.
    if (wall.body == this || !PhysicsWorld::Get().MayMeet(core, wall)) continue;
    return {from.position + Normalized(travel) * hit.distance, to.rotation};
  }
  return to;
}

// Needs at least one part. Distance is taken to the parts' bounds, not to their exact shapes.
const ColliderProxy& BodyProxy::PartNearest(Vec3 point) const {
  return *std::ranges::min(parts, {}, [&](const ColliderProxy* part) {
    return SqrDistance(part->shape.GetBounds().ClosestPoint(point), point);
  });
}

}  // namespace Qel
