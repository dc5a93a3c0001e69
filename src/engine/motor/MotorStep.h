// One physics step of one motor. Any call to the controller may place, disable or remove the motor,
// so each stage begins by looking at where things stand.
#pragma once

#include "engine/motor/MotorSenses.h"

namespace Qel {

class MotorStep {
 public:
  explicit MotorStep(CharacterMotor& motor);

  void Run();
  /// A move outside the steps, which neither glides nor looks for ground.
  void RunMove(Vec3 offset);

 private:
  /// A move under way.
  struct Slide {
    Vec3 remaining;
    Vec3 velocity;
    std::optional<Tread> ground;  // while it follows one
    bool isOwn = false;           // the controller's move, which lands, pushes and is reported
    std::vector<Vec3> walls;
  };

  /// Ground under the capsule, and how far down the capsule goes to rest on it.
  struct Footing {
    Tread tread;
    float drop = 0;
  };

  bool GoesOn();
  void RidePlatform();
  void MakeRequestedMove();
  void ResolveOverlaps();
  void Turn();
  void Move();

  // MotorGround.cpp
  void ProbeGround();
  void Stand(const MotorHit& hit, const Footing& footing);
  std::optional<Footing> FootingOn(const MotorHit& hit, bool wasGrounded);
  bool IsWedged();
  bool BearsWeight(const Collider& collider) const;
  bool AskStability(const MotorHit& hit, Vec3 normal, bool isStable) const;

  // MotorSlide.cpp
  void Shift(Vec3 offset);
  void Advance(Slide& slide);
  void Meet(Slide& slide, const MotorHit& hit);
  void Land(Slide& slide, const Tread& tread, const Collider& collider);
  bool StepUp(Slide& slide);
  void Push(const Slide& slide, const MotorHit& hit) const;
  Vec3 AlongGround(Vec3 motion, Vec3 normal) const;
  Vec3 AlongWalls(Vec3 motion, const Slide& slide) const;

  CharacterMotor& _motor;
  MotorSenses _senses;
  Vec3& _feet;
};

}  // namespace Qel
