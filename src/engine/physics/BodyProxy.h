// A Rigidbody's counterpart in Bullet. The component holds the truth: each step copies it over and
// reads the outcome back.
#pragma once

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/Rigidbody.h"

namespace Qel {

struct BodyProxy {
  explicit BodyProxy(Rigidbody& component);

  /// Makes the shape, the centre of mass and the inertia from the parts.
  void Build();
  /// Takes over what other code did to the object.
  void Adopt();
  void Show(float fraction);
  /// A kinematic body's step.
  void TravelToGoal();
  void BeforeSimulation(Vec3 gravity);
  void AfterSimulation();

  bool IsDynamic() const { return !owner.IsKinematic(); }
  /// The frame that Bullet sees the body in.
  RigidPose MassPose(const RigidPose& pose) const {
    return {pose.ToWorld(centerOfMass), pose.rotation};
  }
  const ColliderProxy& PartNearest(Vec3 point) const;

  Rigidbody& owner;
  std::vector<ColliderProxy*> parts;
  bool needsBuild = true;
  Vec3 centerOfMass = VEC_ZERO;
  Vec3 inverseInertia = VEC_ZERO;  // about the body's own axes
  Vec3 approachVelocity = VEC_ZERO;
  std::unique_ptr<btCompoundShape> shape = std::make_unique<btCompoundShape>();
  std::vector<std::shared_ptr<btCollisionShape>>
      partShapes;  // outlive their colliders until a build
  btRigidBody rigid;

 private:
  Vec3 CenterOfParts() const;
  RigidPose StoppedAtWalls(const RigidPose& from, const RigidPose& to) const;
};

/// Gives a body or a piece of scenery the friction and bounce of a collider.
void SetSurface(btCollisionObject& object, const Collider& collider);

}  // namespace Qel
