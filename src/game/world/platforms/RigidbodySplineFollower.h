// Keeps a body on a rail: each step it is put back onto the nearest point of the path, gravity
// pulls it along the path's slope only, and its speed is capped. A bend turns its velocity without
// losing any of its speed.
#pragma once

#include "game/core/QelBehaviour.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {

class Rigidbody;
class SplineProjector;

class RigidbodySplineFollower : public QelBehaviour, public IPlayerAttackDetector {
 public:
  static void Describe(Type<RigidbodySplineFollower>& type);
  void OnStep() override;

  /// Hands the body to the rail, or back to the world's gravity.
  void EnableSplineFollowed(bool enable);
  /// The speed of the last step, after the cap.
  float GetVelocityMagnitude() const { return _velocityMagnitude; }

  void OnAttackOverlap(PlayerAttackController& /*attackOrigin*/, bool /*overlap*/) override {}
  void OnAttackHit(PlayerAttackController& attackOrigin) override;

  Ref<SplineProjector> pathProjector;
  Ref<Rigidbody> body;

 private:
  bool canBeHitByPlayer = false;
  float playerHitForce = 100;
  float gravity = 50;
  float maxVelocity = 50;
  float _velocityMagnitude = 0;
};

}  // namespace Qel
