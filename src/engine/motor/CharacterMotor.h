// Walks a capsule through the world: along slopes, up steps, around walls and with platforms. Its
// origin is at the feet, its up is its object's, and it has no gravity: a controller says how fast
// it goes.
#pragma once

#include "engine/motor/MotorController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SteppedPose.h"
#include "engine/world/Layers.h"

namespace Qel {

class Rigidbody;

class CharacterMotor : public Component {
 public:
  static void Describe(Type<CharacterMotor>& type);

  LayerMask stableGroundLayers = LayerMask::All();
  LayerMask collidableLayers = LayerMask::All();
  float maxSlope = 60;  // degrees
  float maxStepHeight = 0.4f;
  float mass = 2;  // against the bodies that it pushes

  void SetController(IMotorController* controller) { _controller = controller; }
  /// The CapsuleCollider on its object, which the motor adds if need be and keeps to its size.
  CapsuleCollider& Capsule();
  float Radius() const { return radius; }
  float Height() const { return height; }
  void SetCapsuleSize(float newRadius, float newHeight);

  /// As of the latest step, or of this moment inside one; its object glides behind.
  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 Up() const { return Rotation() * VEC_UP; }
  Vec3 Forward() const { return Rotation() * VEC_FORWARD; }
  /// What the latest step's collisions left of the controller's velocity.
  Vec3 Velocity() const { return _velocity; }

  /// Places it and its object at once, without gliding. Moving the object does the same.
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetPositionAndRotation(Vec3 position, Quat rotation);
  /// Heads there before the next ground probe, sliding along what is in the way. Placing or
  /// disabling the motor cancels it.
  void MoveTo(Vec3 position);
  /// Slides by this much right now, for what must move while time stands still.
  void MoveNow(Vec3 offset);

  const GroundingReport& Grounding() const { return _grounding; }
  /// Placed since its latest step: what it says of the ground is still of where it was before.
  bool IsFreshlyPlaced() const { return _isFreshlyPlaced; }
  const GroundingReport& PreviousGrounding() const { return _previousGrounding; }
  /// Finds no ground for this long, counted only in steps that it takes.
  void ForceUnground(float seconds = 0.1f);
  /// The body that it stands on and travels with, if any.
  Rigidbody* AttachedBody() const;
  /// How fast that body's latest step carried a point at the motor's position.
  Vec3 VelocityFrom(const Rigidbody& body) const;

  void OnCreate() override { Capsule(); }
  /// Enabled during a step, it waits for the next one.
  void OnEnable() override;
  void OnDisable() override;
  void OnMoved() override { _pose.NoteMoved(); }

 private:
  friend class Motors;
  friend class MotorSenses;
  friend class MotorStep;

  void AdoptOutsideMove();
  void NotePlaced();

  float radius = 0.5f;
  float height = 2;

  Ref<IMotorController> _controller;
  Ref<CapsuleCollider> _capsule;
  SteppedPose _pose;
  Vec3 _velocity = VEC_ZERO;
  GroundingReport _grounding;
  GroundingReport _previousGrounding;
  Ref<Rigidbody> _attachedBody;
  std::optional<Vec3> _moveTarget;
  int _ungroundedSteps = 0;
  int _placements = 0;  // lets a step notice that a callback has placed it
  bool _isFreshlyPlaced = false;
  bool _hasLanded = false;  // the last move ended on ground that the probe has yet to report
  bool _isSimulated = false;
  NearbyPieces _nearby;  // the still scenery about where it last looked
};

}  // namespace Qel
