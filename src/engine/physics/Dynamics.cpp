/*
 * Keeps Bullet's world in step with the engine's bodies, colliders and hinges, and hands its
 * touches back. Most changes are noted as they arrive and carried out in Simulate, which builds
 * the bodies that are due, fastens hinges, readies the bodies, steps once, reports touches and
 * lets the bodies take their results. That order matters: rebuilding a body takes it out of the
 * world and drops the constraints that hold it, so hinges can be fastened again only after the
 * builds. Scenery skips that queue and goes straight to the broad phase, which is why bodies
 * asleep beside it have to be woken by hand.
 */
#include "engine/physics/Dynamics.h"

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/base/Lists.h"
#include "engine/physics/ColliderIndex.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsWorld.h"

namespace Qel {
namespace {

/// Only pairs with a dynamic side are worth a look.
constexpr int DYNAMIC = 1, IMMOVABLE = 2;
// A contact point no further apart than this counts as a touch even when no impulse passed through
// it.
constexpr float TOUCHING = 0.01f;
// Bodies that meet more slowly than this do not bounce, so that resting ones can settle.
constexpr float SLOWEST_BOUNCE = 1;
/// A part that shifts within its body by less than these has only been rounded differently.
constexpr float POSITION_NOISE = 2e-3f;
constexpr float ANGLE_NOISE = 0.25f;
// Scenery's boxes grow by this on each side, so that a body resting against it overlaps its box
// and is found by WakeAround.
constexpr float WAKE_DISTANCE = 0.05f;

// Bullet asks this about pairs of children in compound shapes. A shape without a user pointer,
// which Place sets, is let through; otherwise the world's own rules decide.
bool ShapesMayMeet(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* first = static_cast<const ColliderProxy*>(a->getUserPointer());
  const auto* second = static_cast<const ColliderProxy*>(b->getUserPointer());
  return !first || !second || PhysicsWorld::Get().MayMeet(*first, *second);
}

// Replaces Bullet's product of the two: a ball of 0.8 on a floor of 0 bounces with 0.8 here, where
// the product would give 0.
btScalar Bouncier(const btCollisionObject* a, const btCollisionObject* b) {
  return std::max(a->getRestitution(), b->getRestitution());
}

/// Of a body and a mesh, the mesh always comes second.
bool CorrectContact(btManifoldPoint& contact, const btCollisionObjectWrapper* first, int, int,
                    const btCollisionObjectWrapper* second, int, int) {
  SmoothInnerEdge(contact, *first, *second);
  return true;
}

// The user pointer is a BodyProxy on a rigid body but a ColliderProxy on scenery, so the object's
// type has to be checked before the cast.
const BodyProxy* BodyOf(const btCollisionObject& object) {
  return btRigidBody::upcast(&object) ? static_cast<BodyProxy*>(object.getUserPointer()) : nullptr;
}

// A manifold names the whole body, so the part that was touched is found by its nearness to the
// point.
const ColliderProxy& ColliderAt(const btCollisionObject& object, Vec3 point) {
  if (const BodyProxy* body = BodyOf(object)) return body->PartNearest(point);
  return *static_cast<const ColliderProxy*>(object.getUserPointer());
}

Vec3 ApproachVelocity(const btCollisionObject& object) {
  const BodyProxy* body = BodyOf(object);
  return body ? body->approachVelocity : VEC_ZERO;
}

// The flag is never lowered again, so each test needs a fresh one. Shapes that touch at a distance
// of exactly 0 do not overlap.
struct OverlapTest final : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    overlaps = overlaps || point.getDistance() < 0;  // near misses are listed too
    return 0;
  }
  bool overlaps = false;
};

}  // namespace

bool Dynamics::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                   btBroadphaseProxy* b) const {
  // Both sides must accept each other. Two immovable ones fail, as 2 & 1 is 0, while a dynamic one
  // (group 1, mask 3) and an immovable one (group 2, mask 1) pass both ways.
  const bool collides = (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
                        (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
  // Bullet asks about pairs whose boxes overlap, so shapes are readied here just before the narrow
  // phase can need them.
  if (collides) {
    for (const btBroadphaseProxy* proxy : {a, b}) {
      PrepareForBullet(
          *static_cast<const btCollisionObject*>(proxy->m_clientObject)->getCollisionShape());
    }
  }
  return collides;
}

Dynamics::Dynamics() {
  _world.getPairCache()->setOverlapFilterCallback(&_pairFilter);
  // These callbacks are globals of Bullet, not settings of this world, so they hold for any other
  // world in the process too.
  gCompoundChildShapePairCallback = gCompoundCompoundChildShapePairCallback = &ShapesMayMeet;
  gContactAddedCallback = &CorrectContact;
  gCalculateCombinedRestitutionCallback = &Bouncier;
  _world.setGravity(ToBullet(VEC_ZERO));  // bodies add their own, ahead of their drag
  _world.getSolverInfo().m_restitutionVelocityThreshold = SLOWEST_BOUNCE;
  // A body asleep has not moved, and anything that moves it wakes it first.
  _world.setForceUpdateAllAabbs(false);
}

Dynamics::~Dynamics() = default;

void Dynamics::SetGravity(Vec3 gravity) {
  _gravity = gravity;
  // A sleeping body would otherwise stay where it is, whatever the new gravity.
  for (BodyProxy* body : _bodies) body->owner.WakeUp();
}

void Dynamics::Add(BodyProxy& body) { _bodies.push_back(&body); }

void Dynamics::Remove(BodyProxy& body) {
  Withdraw(body);
  // With the link cleared, a later Place can look for another body or make the part scenery.
  for (ColliderProxy* part : body.parts) part->body = nullptr;
  RemoveFirst(_bodies, &body);
}

void Dynamics::Withdraw(BodyProxy& body) {
  if (!body.rigid.isInWorld()) return;
  // A constraint refers to the rigid body, so it must go first. The hinge itself stays listed with
  // no constraint, and Simulate tries to fasten it again.
  for (Hinge& hinge : _hinges) {
    const btHingeConstraint* held = hinge.constraint.get();
    if (held && (&held->getRigidBodyA() == &body.rigid || &held->getRigidBodyB() == &body.rigid)) {
      Unfasten(hinge);
    }
  }
  // This reads the body's box through its broad phase handle, which is gone once the body is
  // removed.
  WakeAround(*body.rigid.getBroadphaseHandle());
  _world.removeRigidBody(&body.rigid);
}

void Dynamics::BuildIfDue(BodyProxy& body) {
  if (!body.needsBuild) return;
  Withdraw(body);
  body.Build();
  // Group and mask are settled as the body is added, so a switch between dynamic and immovable
  // takes hold through a rebuild.
  _world.addRigidBody(&body.rigid, body.IsDynamic() ? DYNAMIC : IMMOVABLE,
                      body.IsDynamic() ? DYNAMIC | IMMOVABLE : DYNAMIC);
}

void Dynamics::Place(ColliderProxy& collider) {
  collider.shape.BulletShape()->setUserPointer(&collider);
  BodyProxy* body = collider.body;
  // A collider that already has a body or a place in the broad phase keeps that role until it is
  // removed.
  if (!body && !collider.scenery.getBroadphaseHandle()) {
    if (const Rigidbody* attached = collider.collider.AttachedBody()) body = attached->Proxy();
  }
  if (body) {
    PlaceInBody(collider, *body);
  } else {
    PlaceScenery(collider);
  }
}

void Dynamics::PlaceInBody(ColliderProxy& part, BodyProxy& body) {
  // A part on the body's own object keeps its place in the body until it is reshaped, which takes
  // it out of the body first.
  if (part.body == &body && &part.collider.GetObject() == &body.owner.GetObject()) return;
  const RigidPose origin = RigidPose::Of(body.owner.GetObject());
  const RigidPose& pose = part.shape.GetPose();
  const RigidPose local{origin.ToLocal(pose.position), Inverse(origin.rotation) * pose.rotation};
  if (!part.body) {
    part.body = &body;
    body.parts.push_back(&part);
  } else if (Distance(local.position, part.poseInBody.position) < POSITION_NOISE &&
             Angle(local.rotation, part.poseInBody.rotation) < ANGLE_NOISE) {
    // The stored pose is left alone, so small shifts add up against the last accepted one: steps
    // of 0.9 mm one way are ignored at 0.9 and 1.8, and the third, at 2.7, calls for a rebuild.
    return;
  }
  part.poseInBody = local;
  body.needsBuild = true;
}

/// Scenery is known to the broad phase alone. Bullet walks through every object of its world
/// several times in a step, so a large level would cost time even where nothing happens.
void Dynamics::PlaceScenery(ColliderProxy& collider) {
  btCollisionObject& object = collider.scenery;
  btCollisionShape& shape = *collider.shape.BulletShape();
  object.setWorldTransform(ToBullet(collider.shape.GetPose()));
  const btVector3 min = ToBullet(collider.shape.GetBounds().Min() - WAKE_DISTANCE);
  const btVector3 max = ToBullet(collider.shape.GetBounds().Max() + WAKE_DISTANCE);
  if (btBroadphaseProxy* handle = object.getBroadphaseHandle()) {
    // The handle still has the old box here, so this wakes the bodies that leaned on the collider
    // where it was.
    WakeAround(*handle);
    _broadphase.setAabb(handle, min, max, &_dispatcher);
    return;
  }
  object.setCollisionShape(&shape);
  object.setUserPointer(&collider);
  // Bullet calls CorrectContact only for contacts where at least one side carries the custom
  // material flag.
  object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  // Bullet skips a pair when neither side is active, so bodies asleep on scenery cost no narrow
  // phase.
  object.forceActivationState(ISLAND_SLEEPING);
  SetSurface(object, collider.collider);
  // The new box may be paired at once, and PairFilter then reads the object's shape, so the shape
  // has to be set before this.
  object.setBroadphaseHandle(_broadphase.createProxy(min, max, shape.getShapeType(), &object,
                                                     IMMOVABLE, DYNAMIC, &_dispatcher));
  WakeAround(*object.getBroadphaseHandle());
}

void Dynamics::Remove(ColliderProxy& collider) {
  if (BodyProxy* body = std::exchange(collider.body, nullptr)) {
    RemoveFirst(body->parts, &collider);
    body->needsBuild = true;
  }
  if (btBroadphaseProxy* handle = collider.scenery.getBroadphaseHandle()) {
    WakeAround(*handle);
    _broadphase.destroyProxy(handle, &_dispatcher);
    // Place and PlaceScenery take a handle to mean that the collider is already scenery, and
    // destroying the proxy does not clear it.
    collider.scenery.setBroadphaseHandle(nullptr);
  }
}

// Goes through all bodies and compares boxes. Those outside the world have no handle and are
// passed over.
void Dynamics::WakeAround(const btBroadphaseProxy& changed) {
  for (BodyProxy* body : _bodies) {
    const btBroadphaseProxy* sleeper = body->rigid.getBroadphaseHandle();
    if (sleeper && !body->rigid.isActive() &&
        TestAabbAgainstAabb2(changed.m_aabbMin, changed.m_aabbMax, sleeper->m_aabbMin,
                             sleeper->m_aabbMax)) {
      body->owner.WakeUp();
    }
  }
}

void Dynamics::Rebalance() {
  for (btDbvt& tree : _broadphase.m_sets) Qel::Rebalance(tree);
}

void Dynamics::Add(HingeJoint& joint) { _hinges.push_back({&joint}); }

void Dynamics::Remove(HingeJoint& joint) {
  // The joint must have been added before, as the search is taken to find it.
  const auto hinge = std::ranges::find(_hinges, &joint, &Hinge::joint);
  Unfasten(*hinge);
  _hinges.erase(hinge);
}

void Dynamics::Fasten(Hinge& hinge) {
  const HingeJoint& joint = *hinge.joint;
  const Rigidbody* own = joint.Get<Rigidbody>();
  BodyProxy* body = own ? own->Proxy() : nullptr;
  BodyProxy* base = joint.connectedBody ? joint.connectedBody->Proxy() : nullptr;
  // Simulate comes here for every hinge in each step, so one that is not ready yet, such as before
  // OnStart has set its anchor, is simply tried again.
  if (hinge.constraint || !body || !joint.connectedAnchor || joint.HasLostItsBody()) return;

  // Bullet's hinge turns about z, and measures the second frame's angle from the first.
  const Quat toAxis = FromToRotation(VEC_FORWARD, joint.axis);
  // Bullet puts a body's origin at its centre of mass, so both frames are measured from the mass
  // pose and not from the object's.
  const btTransform inBody =
      ToBullet(body->MassPose(RigidPose::Of(joint.GetObject())))
          .inverseTimes(ToBullet(RigidPose{joint.WorldAnchor(), own->Rotation() * toAxis}));
  const RigidPose basePose =
      base ? base->MassPose(RigidPose::Of(base->owner.GetObject())) : RigidPose{};
  // The rest rotation, not the present one, marks angle 0. A door that stands 30 degrees open when
  // it is fastened again is still 30 degrees from rest, and its limits stay where they were.
  const btTransform inBase = ToBullet(basePose).inverseTimes(
      ToBullet(RigidPose{joint.WorldConnectedAnchor(), joint.RestRotation() * toAxis}));
  hinge.constraint = std::make_unique<btHingeConstraint>(
      base ? base->rigid : btTypedConstraint::getFixedBody(), body->rigid, inBase, inBody, true);
  if (joint.limits) {
    hinge.constraint->setLimit(joint.limits->x * DEG_TO_RAD, joint.limits->y * DEG_TO_RAD);
  }
  // Two hinged bodies do not collide with each other. Without a base there is no such pair to
  // exclude.
  _world.addConstraint(hinge.constraint.get(), base != nullptr);
}

void Dynamics::Unfasten(Hinge& hinge) {
  if (!hinge.constraint) return;
  // The hinge's own body is always B, as Fasten passes it second. Asleep, it would hang in place
  // after losing its support.
  hinge.constraint->getRigidBodyB().activate();
  _world.removeConstraint(hinge.constraint.get());
  hinge.constraint = nullptr;
}

void Dynamics::MoveKinematicBodies() {
  for (BodyProxy* body : _bodies) {
    if (!body->IsDynamic()) body->TravelToGoal();
  }
  for (BodyProxy* body : _bodies) body->Adopt();
}

void Dynamics::Simulate(ContactTracker& contacts) {
  // With nothing to push, even builds that are due wait until there is a dynamic body.
  if (std::ranges::none_of(_bodies, &BodyProxy::IsDynamic)) return;
  for (BodyProxy* body : _bodies) BuildIfDue(*body);
  for (Hinge& hinge : _hinges) Fasten(hinge);
  for (BodyProxy* body : _bodies) body->BeforeSimulation(_gravity);
  // With 0 substeps Bullet advances by exactly this time at once, without saving up or
  // interpolating.
  _world.stepSimulation(Time::STEP, 0);
  ReportTouches(contacts);
  for (BodyProxy* body : _bodies) body->AfterSimulation();
  for (BodyProxy* body : _bodies) body->Show(1);
}

void Dynamics::ReportTouches(ContactTracker& contacts) {
  for (int i = 0; i < _dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *_dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject &a = *manifold.getBody0(), &b = *manifold.getBody1();
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
      const btManifoldPoint& touch = manifold.getContactPoint(j);
      // A point can push before the surfaces meet: at 0.03 with an impulse it counts, at 0.03
      // without one it does not.
      if (touch.getDistance() > TOUCHING && touch.getAppliedImpulse() == 0) continue;
      const Vec3 point = FromBullet(touch.getPositionWorldOnB());
      // All is told from b's side: the normal points from b to a, and the velocity is b's as seen
      // from a. If a falls at 3 onto a still b, that is 3 upward.
      contacts.NoteTouch(ColliderAt(a, point), ColliderAt(b, point),
                         {point, FromBullet(touch.m_normalWorldOnB)},
                         ApproachVelocity(b) - ApproachVelocity(a));
    }
  }
}

void Dynamics::Show(float fraction) {
  // In two passes, lest a body take its parent's gliding for a move by other code.
  for (BodyProxy* body : _bodies) body->Adopt();
  for (BodyProxy* body : _bodies) body->Show(fraction);
}

bool Dynamics::Overlap(const PlacedShape& a, const PlacedShape& b) {
  // These two never join the world, so the test leaves its bodies and pairs alone.
  btCollisionObject first, second;
  for (const auto& [object, shape] : {std::pair(&first, &a), std::pair(&second, &b)}) {
    PrepareForBullet(*shape->BulletShape());
    object->setCollisionShape(shape->BulletShape().get());
    object->setWorldTransform(ToBullet(shape->GetPose()));
  }
  OverlapTest test;
  _world.contactPairTest(&first, &second, test);
  return test.overlaps;
}

}  // namespace Qel
