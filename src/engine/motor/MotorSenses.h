// What a motor's capsule would run into, sink into or stand on. Nothing here moves it.
#pragma once

#include "engine/motor/CharacterMotor.h"
#include "engine/physics/PlacedShape.h"

namespace Qel {

struct MotorHit : PieceHit {
  Collider* collider = nullptr;
};

/// A patch of surface that is level enough to stand on.
struct Tread {
  Vec3 point;
  Vec3 normal;
};

class MotorSenses {
 public:
  explicit MotorSenses(CharacterMotor& motor) : _motor(motor) {}

  /// Colliders of this body do not exist until it is set back to null.
  void Overlook(const Rigidbody* body) { _overlooked = body; }

  Vec3 Up() const { return _motor._pose.current.rotation * VEC_UP; }
  bool IsWalkable(Vec3 normal) const;

  /// Everything on the way, nearest first. What it would only graze, like a seam, is left out.
  std::vector<MotorHit> SweepAll(Vec3 feet, Vec3 direction, float distance) const;
  std::optional<MotorHit> SweepFirst(Vec3 feet, Vec3 direction, float distance) const;
  /// Loose bodies are left out, unless it stands in one: they are the ones to give way.
  std::optional<MotorHit> DeepestOverlap(Vec3 feet) const;
  /// The top of the closed mesh that the capsule is wholly inside of.
  std::optional<Vec3> SurfaceAbove(Vec3 feet) const;

  /// The face that was hit, or, for an edge or a bevel, the face on top of it.
  std::optional<Tread> TreadOf(const MotorHit& hit) const;
  bool HasFloorBelow(Vec3 point, float distance) const;

  /// Calls the controller, if there is one.
  template <class Call>
  void Tell(const Call& call) const {
    if (IMotorController* controller = _motor._controller) {
      Guarded(_motor, [&] { call(*controller); });
    }
  }

 private:
  CapsulePiece CapsuleAt(Vec3 feet) const;
  bool IsSolid(Collider& collider) const;
  /// Whatever `test` finds among the pieces of solid colliders, nearest first.
  template <class Test>
  std::vector<MotorHit> Gather(const SweptBounds& space, const Test& test) const;
  std::vector<MotorHit> CastDown(Vec3 from, float distance) const;

  CharacterMotor& _motor;
  const Rigidbody* _overlooked = nullptr;
};

/// The body that a collider belongs to, if that body can be pushed about.
Rigidbody* LooseBodyOf(const Collider& collider);

}  // namespace Qel
