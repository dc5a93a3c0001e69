// What the physics world knows of one collider, as of the last time it looked.
#pragma once

#include <array>

#include "engine/physics/Bullet.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PackedTree.h"
#include "engine/physics/PlacedShape.h"

namespace Qel {

struct BodyProxy;

struct ColliderProxy {
  explicit ColliderProxy(Collider& owner) : collider(owner) {}

  bool IsIndexed() const { return leaf || packedSlot >= 0; }

  Collider& collider;
  /// Rises with every collider that is switched on; 0 while this one is off.
  int serial = 0;
  PlacedShape shape;
  Vec3 scale = VEC_ZERO;
  int layer = 0;
  bool isTrigger = false;
  bool isMobile = false;  // a body's or a character's

  bool isStale = false;       // its object has moved since
  bool needsReshape = false;  // and more than its pose is out of date
  bool hasChanged = false;    // since triggers were last looked at
  bool turnsInPlace = false;  // a ball that its object's own turn leaves as it is

  // In the index, unless it is off or has no size: in its packed tree or else in its moving one.
  int packedSlot = -1;
  btDbvtNode* leaf = nullptr;
  bool hasMoved = false;      // since it arrived in the index
  BodyProxy* body = nullptr;  // the body that it is a solid part of
  RigidPose poseInBody;
  btCollisionObject scenery;  // what bodies bump into, when it is solid and part of none
  /// The still solids and triggers about it, while it is a body's or a character's.
  mutable std::array<PackedTree::Nearby, 2> nearby;
};

/// Names a collider for as long as it stays switched on.
struct ColliderHandle {
  explicit ColliderHandle(const ColliderProxy& proxy)
      : collider(proxy.collider), serial(proxy.serial) {}

  bool IsValid() const { return collider && collider->Proxy()->serial == serial; }

  Ref<Collider> collider;
  int serial;
};

}  // namespace Qel
