// What a component implements to hear of contacts. They come at the end of a physics step, to the
// objects of both colliders and of their bodies, and reach disabled components too. A collider that
// is switched off or destroyed sends no exit; switched on again, it enters afresh. One that is
// switched off keeping its contacts (Collider::SwitchOffKeepingContacts) sends, once it is on
// again, an exit to each that it has left, and neither exit nor enter to those that it is still in.
#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace Qel {

class Collider;
class Rigidbody;

/// A trigger and another collider overlap, and at least one of them is a body's or a character's.
class ITriggerListener {
 public:
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  /// Every step, from the one after entering.
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 protected:
  ~ITriggerListener() = default;
};

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  // away from the other collider
};

struct Collision {
  Collider* collider = nullptr;  // the other one, never null
  Rigidbody* body = nullptr;     // the other one's, if it has one
  Vec3 relativeVelocity;         // the other's less one's own, before they met
  std::vector<ContactPoint> contacts;
};

/// Two solid colliders touch, and at least one of them belongs to a body that is not kinematic.
class ICollisionListener {
 public:
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(Collider& /*other*/) {}

 protected:
  ~ICollisionListener() = default;
};

}  // namespace Qel
