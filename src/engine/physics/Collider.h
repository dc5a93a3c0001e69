// The shapes that things bump into or pass through. A collider follows its object's pose and scale;
// under a Rigidbody it is part of that body, and otherwise it is scenery.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Bounds.h"
#include "engine/world/Component.h"

namespace Qel {

class Rigidbody;
struct ColliderProxy;
struct CollisionMesh;
struct ShapeSize;

class Collider : public Component {
 public:
  static void Describe(Type<Collider>& type);
  Collider();
  ~Collider() override;

  /// A trigger stops nothing; it reports what enters it (see Contacts.h).
  bool IsTrigger() const { return isTrigger; }
  void SetTrigger(bool trigger) { Reshape(isTrigger, trigger); }
  /// In the object's space, like every size.
  Vec3 Center() const { return center; }
  void SetCenter(Vec3 point) { Reshape(center, point); }
  float Friction() const { return friction; }
  float Bounciness() const { return bounciness; }

  /// Also while it is switched off.
  Bounds WorldBounds() const;
  /// The nearest body at or above its object; null for scenery.
  Rigidbody* AttachedBody() const;
  /// Makes triggers notice it although it has no body.
  void MarkAsCharacter() { Reshape(_isCharacter, true); }
  bool IsCharacter() const { return _isCharacter; }
  /// One side of Physics::IgnoreCollision.
  void Ignore(Collider& other, bool ignore);
  bool Ignores(const Collider& other) const;

  /// Switches it off like SetEnabled(false), but keeps what it overlaps and touches. Once it is on
  /// again, the next step looks for those afresh: each that it has left hears of it with an exit,
  /// and each that it is still in hears nothing new. For a collider that is moved while it is off.
  void SwitchOffKeepingContacts();

  /// Its measures in the world, at this scale.
  virtual ShapeSize SizeAt(Vec3 scale) const = 0;
  /// What the physics world knows of it; null until it is first switched on.
  ColliderProxy* Proxy() const { return _proxy.get(); }
  /// Rises with every collider that is switched on, so it tells which came first; 0 while off.
  int Serial() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnMoved() override;
  void OnParentChanged() override { NoteReshaped(); }
  void OnLayerChanged() override { NoteReshaped(); }
  void NoteReshaped();

 protected:
  template <class V>
  void Reshape(V& field, const V& value) {
    if (std::exchange(field, value) != value) NoteReshaped();
  }

 private:
  Vec3 center = VEC_ZERO;
  bool isTrigger = false;
  float friction = 0.6f;
  float bounciness = 0;  // share of the speed that a body keeps; the bouncier side decides
  bool _isCharacter = false;
  std::vector<Ref<Collider>> _ignored;
  std::unique_ptr<ColliderProxy> _proxy;
  // The body as it was found, kept until a component comes or goes or an object changes parent
  // anywhere: nothing else can change what the search above would find.
  mutable Rigidbody* _body = nullptr;
  mutable uint64_t _bodyFoundAt = ~uint64_t{0};
};

class BoxCollider : public Collider {
 public:
  static void Describe(Type<BoxCollider>& type);
  Vec3 Size() const { return size; }
  void SetSize(Vec3 value) { Reshape(size, value); }
  ShapeSize SizeAt(Vec3 scale) const override;

 private:
  Vec3 size = VEC_ONE;
};

/// Under an uneven scale it follows the largest axis.
class SphereCollider : public Collider {
 public:
  static void Describe(Type<SphereCollider>& type);
  float Radius() const { return radius; }
  void SetRadius(float value) { Reshape(radius, value); }
  ShapeSize SizeAt(Vec3 scale) const override;

 private:
  float radius = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  enum class Axis { X, Y, Z };

  static void Describe(Type<CapsuleCollider>& type);
  float Radius() const { return radius; }
  void SetRadius(float value) { Reshape(radius, value); }
  /// From tip to tip.
  float Height() const { return height; }
  void SetHeight(float value) { Reshape(height, value); }
  Axis Direction() const { return direction; }
  void SetDirection(Axis value) { Reshape(direction, value); }
  ShapeSize SizeAt(Vec3 scale) const override;

 private:
  float radius = 0.5f;
  float height = 2;
  Axis direction = Axis::Y;
};

/// The triangles of a mesh, solid from the front. As a trigger, or on a body that falls freely, it
/// is the mesh's convex hull instead.
class MeshCollider : public Collider {
 public:
  static void Describe(Type<MeshCollider>& type);
  void SetMesh(const std::shared_ptr<const CollisionMesh>& value) { Reshape(mesh, value); }
  ShapeSize SizeAt(Vec3 scale) const override;

 private:
  std::shared_ptr<const CollisionMesh> mesh;
};

}  // namespace Qel
