#include "engine/physics/PhysicsWorld.h"

#include "engine/base/Lists.h"
#include "engine/physics/ColliderIndex.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Dynamics.h"
#include "engine/physics/Joints.h"
#include "engine/world/TypeRegistry.h"

namespace Qel {
namespace {

/// A scale that is read through turning parents wavers by less than this share.
constexpr float SCALE_NOISE = 1e-4f;

bool IsRound(const PlacedShape& shape) { return shape.Size().kind == ShapeSize::Kind::Capsule; }
bool IsBall(const PlacedShape& shape) { return IsRound(shape) && shape.Size().halfSize.y == 0; }

bool Touches(const CapsulePiece& capsule, const PlacedShape& shape) {
  bool touches = false;
  shape.ForEachPiece({capsule.GetBounds()}, [&](const Piece& piece) {
    touches = touches || Separate(capsule, piece).gap < 0;
  });
  return touches;
}

/// Below parents that are all scaled evenly, an object's turn leaves its scale as it is.
bool IsEvenlyScaled(const Object& object) {
  for (const Object* above = &object; above; above = above->Parent()) {
    const Vec3 scale = above->LocalScale();
    if (scale.x != scale.y || scale.y != scale.z) return false;
  }
  return true;
}

bool IsBox(const PlacedShape& shape) { return shape.Size().kind == ShapeSize::Kind::Box; }

/// Whether the bounds lie wholly inside the box, clear of its faces.
bool IsWithin(const Bounds& bounds, const BoxPiece& box) {
  constexpr float CLEARANCE = 1e-3f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 side{corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1};
    const Vec3 local = box.pose.ToLocal(bounds.center + side * bounds.extents);
    if (glm::any(glm::greaterThan(glm::abs(local), box.halfSize - CLEARANCE))) return false;
  }
  return true;
}

/// Far quicker than Bullet's general test, which a trigger box that moves about scenery or a
/// swinging mesh inside a room's volume would otherwise ask every step. A mesh wholly inside has
/// all its triangles inside.
bool Touches(const BoxPiece& box, const PlacedShape& shape, const Bounds& bounds) {
  if (shape.Size().kind == ShapeSize::Kind::Mesh && IsWithin(shape.GetBounds(), box)) return true;
  bool touches = false;
  shape.ForEachPiece({bounds},
                     [&](const Piece& piece) { touches = touches || Overlap(box, piece); });
  return touches;
}

}  // namespace

void RegisterPhysicsTypes(TypeRegistry& types) {
  types.Add<BoxCollider>();
  types.Add<CapsuleCollider>();
  types.Add<HingeJoint>();
  types.Add<MeshCollider>();
  types.Add<Rigidbody>();
  types.Add<SphereCollider>();
  types.Add<SpringJoint>();
}

PhysicsWorld::PhysicsWorld()
    : _index(std::make_unique<ColliderIndex>()),
      _dynamics(std::make_unique<Dynamics>()),
      _contacts(std::make_unique<ContactTracker>()) {
  _layerMatrix.fill(LayerMask::All());
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::BeginStep() { _dynamics->Show(1); }
void PhysicsWorld::Interpolate() { _dynamics->Show(Time::StepFraction()); }

void PhysicsWorld::Step() {
  _index->PackIfDue();
  _dynamics->MoveKinematicBodies();
  CatchUp();
  _dynamics->Simulate(*_contacts);
  CatchUp();

  RemoveDead(_changed);
  for (const Collider* collider : _changed) FindTriggerOverlaps(*collider->Proxy());
  _contacts->Settle();
  for (const Collider* collider : _changed) collider->Proxy()->hasChanged = false;
  _changed.clear();
  _contacts->Deliver();
}

void PhysicsWorld::FindTriggerOverlaps(const ColliderProxy& proxy) {
  if (!proxy.IsIndexed()) return;
  const auto test = [&](const ColliderProxy& other) {
    const bool isTestedFromThere = other.hasChanged && other.serial <= proxy.serial;
    if (isTestedFromThere || !(proxy.isMobile || other.isMobile) || !MayMeet(proxy, other)) return;
    if (!Overlap(proxy.shape, other.shape)) return;
    const Rigidbody* body = proxy.collider.AttachedBody();
    if (!body || body != other.collider.AttachedBody()) _contacts->NoteOverlap(proxy, other);
  };
  // One that no body or motor carries can meet only those that one does. They are few, where the
  // trees hold all the scenery, and most of what moves each step is such a trigger.
  // Most of those are far away, so their bounds go first.
  if (!proxy.isMobile) {
    const Bounds& bounds = proxy.shape.GetBounds();
    for (const ColliderProxy* other : _mobile) {
      if (other->IsIndexed() && (other->isTrigger || proxy.isTrigger) &&
          bounds.Intersects(other->shape.GetBounds()))
        test(*other);
    }
    return;
  }
  const SweptBounds space{proxy.shape.GetBounds()};
  auto& nearby = proxy.nearby;
  _index->Search(ColliderIndex::TRIGGERS, space, nearby[ColliderIndex::TRIGGERS], test);
  if (proxy.isTrigger) {
    _index->Search(ColliderIndex::SOLIDS, space, nearby[ColliderIndex::SOLIDS], test);
  }
}

void PhysicsWorld::ForEachShape(const SweptBounds& space, LayerMask layers, Triggers triggers,
                                const std::function<void(Collider&, const PlacedShape&)>& visit) {
  CatchUp();
  const auto consider = [&](const ColliderProxy& proxy) {
    if (layers.Has(proxy.layer)) visit(proxy.collider, proxy.shape);
  };
  _index->Search(ColliderIndex::SOLIDS, space, consider);
  if (triggers == Triggers::Include) _index->Search(ColliderIndex::TRIGGERS, space, consider);
}

// A piece that the way meets lies in the kept space, so the pieces kept about it hold what a search
// of the colliders and then of their pieces would find there; more, by their bounds, than the way
// can reach, as such a search finds too. Of those that move, the ones whose boxes met the kept
// space are kept until any such box changes.
void PhysicsWorld::ForEachPiece(const SweptBounds& space, LayerMask layers, NearbyPieces& nearby,
                                const std::function<void(Collider&, const Piece&, int)>& visit) {
  CatchUp();
  const auto visitEach = [&](const ColliderProxy& proxy) {
    if (!layers.Has(proxy.layer)) return;
    proxy.shape.ForEachPiece(
        space, [&](const Piece& piece, int number) { visit(proxy.collider, piece, number); });
  };
  const SweptBox way(space.start.Min(), space.start.Max(), space.offset);
  if (!PackedTree::IsShort(way)) return _index->Search(ColliderIndex::SOLIDS, space, visitEach);

  const bool isNew = _index->Surround(ColliderIndex::SOLIDS, way, nearby.colliders);
  if (isNew || nearby.moversFound != _index->Reshapes(ColliderIndex::SOLIDS)) {
    nearby.moversFound = _index->Reshapes(ColliderIndex::SOLIDS);
    nearby.movers.clear();
    _index->SearchUnpacked(ColliderIndex::SOLIDS,
                           SweptBox(nearby.colliders.low, nearby.colliders.high),
                           [&](ColliderProxy& proxy) { nearby.movers.push_back(&proxy); });
  }
  if (isNew) {
    nearby.pieces.clear();
    const SweptBounds around{Bounds::FromCorners(nearby.colliders.low, nearby.colliders.high)};
    for (const int slot : nearby.colliders.slots) {
      const ColliderProxy& proxy = *_index->PackedAt(ColliderIndex::SOLIDS, slot);
      const Bounds& bounds = proxy.shape.GetBounds();
      proxy.shape.ForEachPiece(around, [&](const Piece& piece, int number) {
        const auto* triangle = std::get_if<TrianglePiece>(&piece);
        const Vec3 low =
            triangle ? glm::min(triangle->a, glm::min(triangle->b, triangle->c)) : bounds.Min();
        const Vec3 high =
            triangle ? glm::max(triangle->a, glm::max(triangle->b, triangle->c)) : bounds.Max();
        nearby.pieces.push_back({low, high, slot, number, piece});
      });
    }
  }
  for (const NearbyPieces::Kept& kept : nearby.pieces) {
    const ColliderProxy* proxy = _index->PackedAt(ColliderIndex::SOLIDS, kept.slot);
    if (proxy && layers.Has(proxy->layer) && way.Meets(kept.low, kept.high)) {
      visit(proxy->collider, kept.piece, kept.number);
    }
  }
  for (const ColliderProxy* proxy : nearby.movers) {
    if (ColliderIndex::Meets(way, *proxy)) visitEach(*proxy);
  }
}

bool PhysicsWorld::Overlap(const PlacedShape& a, const PlacedShape& b) {
  if (!a.GetBounds().Intersects(b.GetBounds())) return false;
  if (IsRound(a) && !b.IsHull()) return Touches(a.AsCapsule(), b);
  if (IsRound(b) && !a.IsHull()) return Touches(b.AsCapsule(), a);
  if (IsBox(a) && !b.IsHull()) return Touches({a.GetPose(), a.Size().halfSize}, b, a.GetBounds());
  if (IsBox(b) && !a.IsHull()) return Touches({b.GetPose(), b.Size().halfSize}, a, b.GetBounds());
  return _dynamics->Overlap(a, b);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (LayersCollide(a, b) == collide) return;
  for (const auto& [row, column] : {std::pair(a, b), std::pair(b, a)}) {
    LayerMask& mask = _layerMatrix.at(row);
    mask = collide ? mask.With(column) : mask.Without(column);
  }
  // Every contact has a mobile side, so reshaping those makes all be judged again.
  for (const ColliderProxy* proxy : _mobile) {
    if (proxy->layer == a || proxy->layer == b) proxy->collider.NoteReshaped();
  }
}

bool PhysicsWorld::MayMeet(const ColliderProxy& a, const ColliderProxy& b) const {
  return LayersCollide(a.layer, b.layer) && !a.collider.Ignores(b.collider);
}

void PhysicsWorld::Add(ColliderProxy& proxy) {
  proxy.serial = ++_lastSerial;
  proxy.needsReshape = true;
  NoteStale(proxy);
  _contacts->Resume(proxy);
}

void PhysicsWorld::KeepContacts(const ColliderProxy& proxy) { _contacts->Hold(proxy); }

void PhysicsWorld::Remove(ColliderProxy& proxy) {
  proxy.serial = 0;
  _index->Remove(proxy);
  _dynamics->Remove(proxy);
  if (std::exchange(proxy.isMobile, false)) RemoveFirst(_mobile, &proxy);
}

void PhysicsWorld::NoteStale(ColliderProxy& proxy) {
  if (!std::exchange(proxy.isStale, true)) _stale.emplace_back(proxy.collider);
}

void PhysicsWorld::CatchUp() {
  if (_stale.empty()) return;
  for (const Collider* collider : _stale) {
    if (!collider) continue;
    ColliderProxy& proxy = *collider->Proxy();
    proxy.isStale = false;
    if (proxy.serial != 0) Refresh(proxy);
  }
  _stale.clear();
  if (_index->RebalanceIfDue()) _dynamics->Rebalance();
}

void PhysicsWorld::Refresh(ColliderProxy& proxy) {
  const Object& object = proxy.collider.GetObject();
  const Vec3 scale = object.WorldScale();
  const RigidPose pose{object.TransformPoint(proxy.collider.Center()), object.Rotation()};
  if (!CheckFinite(proxy.collider, IsFinite(pose.position) && IsFinite(pose.rotation), "pose")) {
    return;
  }
  const bool isRescaled = glm::any(
      glm::greaterThan(glm::abs(scale - proxy.scale), glm::abs(proxy.scale) * SCALE_NOISE));
  // Much is told that it has moved when it has not: a bone that the animator sets to the pose
  // that it had, a parent put back where it was. What stands where it stood changes nothing, and a
  // ball that only turns about its middle, like a spinning coin's, stays where it was.
  const bool isReshaped = std::exchange(proxy.needsReshape, false) || isRescaled;
  if (isReshaped) Reshape(proxy, scale);
  proxy.turnsInPlace = !proxy.isMobile && IsBall(proxy.shape) && IsEvenlyScaled(object);
  const RigidPose placed{pose.position, pose.rotation * proxy.shape.Size().turn};
  const RigidPose& was = proxy.shape.GetPose();
  if (!isReshaped && placed.position == was.position &&
      (placed.rotation == was.rotation || (!proxy.isMobile && IsBall(proxy.shape)))) {
    return;
  }

  if (!std::exchange(proxy.hasChanged, true)) _changed.emplace_back(proxy.collider);
  proxy.shape.MoveTo({pose.position, pose.rotation * proxy.shape.Size().turn});
  if (!proxy.shape.BulletShape()) return;
  _index->Place(proxy);
  if (!proxy.isTrigger) _dynamics->Place(proxy);
}

void PhysicsWorld::Reshape(ColliderProxy& proxy, Vec3 scale) {
  const int serial = proxy.serial;
  Remove(proxy);
  proxy.serial = serial;

  const Collider& collider = proxy.collider;
  const Rigidbody* body = collider.AttachedBody();
  proxy.scale = scale;
  proxy.layer = collider.GetObject().Layer();
  proxy.isTrigger = collider.IsTrigger();
  proxy.isMobile = body || collider.IsCharacter();
  if (proxy.isMobile) _mobile.push_back(&proxy);
  proxy.shape.Resize(collider.SizeAt(scale), proxy.isTrigger || (body && !body->IsKinematic()));
}

}  // namespace Qel
