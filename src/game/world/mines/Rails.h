// What lies along a mine's rails: the trigger that tells a cart which rail it is near, and the pads
// that push a rolling cart along.
#pragma once

#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class GrabbableMinekart;
class Spline;

/// The cart whose collider this is, on its own object or on its body's.
GrabbableMinekart* MinekartOf(const Collider& collider);

/// On a trigger round a rail.
class RailSpline : public Component, public ITriggerListener {
 public:
  static void Describe(Type<RailSpline>& type);
  void OnTriggerEnter(Collider& other) override;

  int MinecartCount = 0;  // carts on this rail now
  Ref<Spline> spline;
};

/// On a trigger over a rail: a cart that rolls in unheld is pushed on the way it goes.
class RailBoost : public QelBehaviour, public ITriggerListener {
 public:
  static void Describe(Type<RailBoost>& type);
  void OnTriggerEnter(Collider& other) override;

 private:
  Ref<RailSpline> railSpline;
  float boostForce = 500;  // a change of speed, which the rail then caps
};

}  // namespace Qel
