// Makes one body of the colliders at and below its object. It falls, rolls and is pushed about,
// unless it is kinematic: then it goes only where it is sent, and pushes everything else.
#pragma once

#include <memory>
#include <optional>

#include "engine/physics/SteppedPose.h"
#include "engine/world/Component.h"

namespace Qel {

class Node;
struct BodyProxy;

enum class ForceMode {
  Force,           // for one step; heavier bodies feel it less
  Acceleration,    // for one step, whatever the mass
  Impulse,         // at once; heavier bodies feel it less
  VelocityChange,  // at once, whatever the mass
};

/// World axes. In content: `xz`, `xyz` or `none`.
struct Axes {
  bool x = false, y = false, z = false;

  static constexpr Axes All() { return {true, true, true}; }
  bool operator==(const Axes&) const = default;
};
void Read(const Node& node, Axes& axes);

class Rigidbody : public Component {
 public:
  static void Describe(Type<Rigidbody>& type);
  Rigidbody();
  ~Rigidbody() override;

  float drag = 0;  // share of the velocity lost in a second; may exceed 1
  float angularDrag = 0.05f;
  float maxAngularVelocity = 7;  // radians a second
  bool useGravity = true;
  bool interpolate = true;  // whether its object glides between steps
  bool continuous = false;  // keeps a fast body from passing through thin walls
  Axes freezePosition;
  Axes freezeRotation;

  float Mass() const { return mass; }
  void SetMass(float value);
  bool IsKinematic() const { return isKinematic; }
  void SetKinematic(bool kinematic);
  /// From the object's origin along its axes, unscaled. Until it is set, the colliders decide.
  Vec3 CenterOfMass() const;
  void SetCenterOfMass(Vec3 point);
  Vec3 WorldCenterOfMass() const;

  /// As of the latest step; the object may be showing a pose between steps.
  Vec3 Position() const;
  Quat Rotation() const;
  /// Jumps there and keeps its velocity, as it does when its object is moved.
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  /// Travels there during the next step; a kinematic body pushes and carries others on the way.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  Vec3 Velocity() const { return _velocity; }
  /// A kinematic body ignores this and every force.
  void SetVelocity(Vec3 velocity);
  /// Radians a second, about world axes.
  Vec3 AngularVelocity() const { return _angularVelocity; }
  void SetAngularVelocity(Vec3 velocity);
  Vec3 PointVelocity(Vec3 worldPoint) const;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// The speed that a unit impulse along this unit direction gives that point.
  float ResponseAt(Vec3 worldPoint, Vec3 direction) const;
  /// The angular velocity that this angular impulse would add.
  Vec3 SpinFrom(Vec3 angularImpulse) const;

  /// A body that has come to rest costs nothing until something disturbs it.
  bool IsSleeping() const;
  void WakeUp();

  /// Where the latest step took it from and to.
  const SteppedPose& Travel() const { return _pose; }
  /// For a mover: makes this step's whole journey now, ahead of the motors that ride it.
  void TravelNow(RigidPose goal);

  BodyProxy* Proxy() const { return _proxy.get(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnMoved() override { _pose.NoteMoved(); }

 private:
  friend struct BodyProxy;

  bool Feels(Vec3 value, const char* what) const;
  const BodyProxy* BuiltProxy() const;
  void RegroupColliders();

  float mass = 1;
  bool isKinematic = false;
  std::optional<Vec3> centerOfMass;

  SteppedPose _pose;
  std::optional<Vec3> _goalPosition;
  std::optional<Quat> _goalRotation;
  bool _hasTravelled = false;
  Vec3 _velocity = VEC_ZERO;
  Vec3 _angularVelocity = VEC_ZERO;
  Vec3 _pendingVelocity = VEC_ZERO;  // what this step's forces will add
  Vec3 _pendingSpin = VEC_ZERO;
  std::unique_ptr<BodyProxy> _proxy;  // only while it is switched on
};

}  // namespace Qel
