// Ties between the Rigidbody of an object and another body, or a fixed place in the world.
#pragma once

#include <optional>

#include "engine/physics/SteppedPose.h"
#include "engine/world/Component.h"

namespace Qel {

class Rigidbody;

class Joint : public Component {
 public:
  static void Describe(Type<Joint>& type);

  Vec3 anchor = VEC_ZERO;  // in the object's space
  Ref<Rigidbody> connectedBody;
  /// In the connected body's space, or the world's. Unless set, it is where `anchor` first was.
  std::optional<Vec3> connectedAnchor;
  float spring = 0;
  float damper = 0;

  Vec3 WorldAnchor() const { return GetObject().TransformPoint(anchor); }
  Vec3 WorldConnectedAnchor() const;
  /// The connected body has been destroyed, which lets go of this one.
  bool HasLostItsBody() const;
  void OnStart() override;
};

/// Pulls the two anchors back to between two distances.
class SpringJoint : public Joint {
 public:
  static void Describe(Type<SpringJoint>& type);
  SpringJoint();

  float minDistance = 0;
  float maxDistance = 0;

  void OnStep() override;
};

/// Lets the body only turn about an axis through the anchor. Its spring pulls toward angle 0.
class HingeJoint : public Joint {
 public:
  static void Describe(Type<HingeJoint>& type);

  Vec3 axis = VEC_RIGHT;       // in the object's space
  std::optional<Vec2> limits;  // least and greatest angle

  /// Degrees from how it started.
  float Angle() const;
  /// The rotation that the body has at angle 0.
  Quat RestRotation() const;

  void OnStart() override;
  void OnStep() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Quat _restRotation = NO_ROTATION;  // relative to the connected body
};

}  // namespace Qel
