// Bullet's world: the bodies, their hinges, and the scenery that they bump into.
#pragma once

#include "engine/physics/BodyProxy.h"

namespace Qel {

class ContactTracker;
class HingeJoint;

class Dynamics {
 public:
  Dynamics();
  ~Dynamics();

  Vec3 Gravity() const { return _gravity; }
  void SetGravity(Vec3 gravity);

  void Add(BodyProxy& body);
  void Remove(BodyProxy& body);
  void BuildIfDue(BodyProxy& body);
  /// Makes a solid collider part of its body or else of the scenery, or follows it as it moves.
  void Place(ColliderProxy& collider);
  void Remove(ColliderProxy& collider);
  void Add(HingeJoint& joint);
  void Remove(HingeJoint& joint);
  void Rebalance();

  void MoveKinematicBodies();
  void Simulate(ContactTracker& contacts);
  /// Puts every body's object that far through its latest step.
  void Show(float fraction);

  bool Overlap(const PlacedShape& a, const PlacedShape& b);

 private:
  struct Hinge {
    HingeJoint* joint;
    std::unique_ptr<btHingeConstraint> constraint;  // while its bodies stay as they were built
  };

  void PlaceInBody(ColliderProxy& part, BodyProxy& body);
  void PlaceScenery(ColliderProxy& collider);
  void WakeAround(const btBroadphaseProxy& changed);
  void Withdraw(BodyProxy& body);
  void Fasten(Hinge& hinge);
  void Unfasten(Hinge& hinge);
  void ReportTouches(ContactTracker& contacts);

  /// Lets Bullet look only at pairs with a dynamic side, and readies their meshes for it.
  struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };

  PairFilter _pairFilter;
  btDefaultCollisionConfiguration _configuration;
  btCollisionDispatcher _dispatcher{&_configuration};
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
  Vec3 _gravity{0, -9.81f, 0};
  std::vector<BodyProxy*> _bodies;
  std::vector<Hinge> _hinges;
};

}  // namespace Qel
