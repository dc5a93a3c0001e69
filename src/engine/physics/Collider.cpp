/*
 * Turns the fields of a collider and the scale of its object into a size for the physics world,
 * and tells that world when something changed. Each kind supplies its own SizeAt, on which the
 * base builds the world bounds. The proxy is made on the first enabling and survives disabling;
 * before that, moves and reshapes go unreported, as there is nothing in the world to update.
 */
#include "engine/physics/Collider.h"

#include "engine/base/Lists.h"
#include "engine/model/CollisionMesh.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

/// A shape that is flattened on any axis touches nothing, however large its other sides.
float UnlessFlat(Vec3 scale, float size) { return scale.x * scale.y * scale.z == 0 ? 0 : size; }

}  // namespace

void Collider::Describe(Type<Collider>& type) {
  type.Field("center", &Collider::center)
      .Field("isTrigger", &Collider::isTrigger)
      .Field("friction", &Collider::friction)
      .Field("bounciness", &Collider::bounciness)
      .Operation("SetEnabled", &Collider::SetEnabled)
      .Operation("SetTrigger", &Collider::SetTrigger);
}

Collider::Collider() = default;
Collider::~Collider() = default;

Bounds Collider::WorldBounds() const {
  const Object& object = GetObject();
  const ShapeSize size = SizeAt(object.WorldScale());
  return size.BoundsAt({object.TransformPoint(center), object.Rotation() * size.turn});
}

int Collider::Serial() const { return _proxy ? _proxy->serial : 0; }

Rigidbody* Collider::AttachedBody() const {
  // The counter covers all objects, so any change of the tree renews the search. A null result is
  // remembered as well.
  if (_bodyFoundAt != Object::TreeChanges()) {
    _body = GetObject().GetInParents<Rigidbody>();
    _bodyFoundAt = Object::TreeChanges();
  }
  return _body;
}

// Changes the list of this collider alone; Ignores does not look at the other's.
void Collider::Ignore(Collider& other, bool ignore) {
  if (ignore == Ignores(other)) return;
  // Also sweeps out references whose collider is gone.
  std::erase_if(_ignored, [&](const Collider* known) { return !known || known == &other; });
  if (ignore) _ignored.emplace_back(other);
  NoteReshaped();
}

bool Collider::Ignores(const Collider& other) const { return Contains(_ignored, &other); }

void Collider::OnEnable() {
  if (!_proxy) _proxy = std::make_unique<ColliderProxy>(*this);
  PhysicsWorld::Get().Add(*_proxy);
}

void Collider::OnDisable() { PhysicsWorld::Get().Remove(*_proxy); }

void Collider::SwitchOffKeepingContacts() {
  if (!IsEnabled()) return;
  // Has to come before the disabling, which takes the proxy out of the world.
  if (_proxy && _proxy->serial != 0) PhysicsWorld::Get().KeepContacts(*_proxy);
  SetEnabled(false);
}

// A ball about its object's position, such as a spinning coin's, stays as it is while it only
// turns there: this spares the world a look at it.
void Collider::OnMoved() {
  if (!_proxy) return;
  // A centre away from the origin would swing round with the turn, so it has to be zero.
  if (_proxy->turnsInPlace && center == VEC_ZERO && GetObject().HasOnlyTurned()) return;
  PhysicsWorld::Get().NoteStale(*_proxy);
}

void Collider::NoteReshaped() {
  if (!_proxy) return;
  _proxy->needsReshape = true;
  PhysicsWorld::Get().NoteStale(*_proxy);
}

void BoxCollider::Describe(Type<BoxCollider>& type) {
  type.Extends<Collider>().Field("size", &BoxCollider::size);
}

ShapeSize BoxCollider::SizeAt(Vec3 scale) const {
  // The absolute value allows mirrored objects: size 2 at scale -3 gives a half size of 3.
  return {.kind = ShapeSize::Kind::Box, .halfSize = glm::abs(size * scale) / 2.0f};
}

void SphereCollider::Describe(Type<SphereCollider>& type) {
  type.Extends<Collider>().Field("radius", &SphereCollider::radius);
}

// Passed on as a capsule with just a radius. The largest axis decides: radius 0.5 at scale (1, 2,
// 1) becomes 1.
ShapeSize SphereCollider::SizeAt(Vec3 scale) const {
  scale = glm::abs(scale);
  return {.kind = ShapeSize::Kind::Capsule,
          .radius = UnlessFlat(scale, radius * std::max({scale.x, scale.y, scale.z}))};
}

void CapsuleCollider::Describe(Type<CapsuleCollider>& type) {
  type.Extends<Collider>()
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

// The height includes the round ends, so the straight half is what the radius leaves. Upright,
// with radius 0.5, height 2 and scale (1, 3, 2), the radius becomes 1 and the straight half 3 - 1
// = 2. A height too small for its radius gives a ball.
ShapeSize CapsuleCollider::SizeAt(Vec3 scale) const {
  scale = glm::abs(scale);
  const int axis = static_cast<int>(direction);
  const float scaledRadius = radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  Vec3 along = VEC_ZERO;
  along[axis] = 1;
  // The size is laid out along the up axis, and turn then brings it to the chosen one.
  return {.kind = ShapeSize::Kind::Capsule,
          .halfSize = VEC_UP * std::max(height * scale[axis] / 2 - scaledRadius, 0.0f),
          .radius = UnlessFlat(scale, scaledRadius),
          .turn = direction == Axis::Y ? NO_ROTATION : FromToRotation(VEC_UP, along)};
}

void MeshCollider::Describe(Type<MeshCollider>& type) {
  type.Extends<Collider>().Field("mesh", &MeshCollider::mesh);
}

ShapeSize MeshCollider::SizeAt(Vec3 scale) const {
  // The scale keeps its sign here, so a mirrored object passes its mirroring on to the mesh.
  return {.kind = ShapeSize::Kind::Mesh, .mesh = mesh, .meshScale = scale};
}

}  // namespace Qel
