/*
 * Keeps a character's settings and state between physics steps and takes the orders to place, move
 * and resize it; MotorStep and MotorSenses work on that state. While the motor is enabled its pose
 * is the truth and the object follows; while disabled, the object's own transform is. A new
 * position counts as a placement, which cancels a pending move and marks the grounding as out of
 * date.
 */
#include "engine/motor/CharacterMotor.h"

#include "engine/base/Lists.h"
#include "engine/motor/MotorStep.h"
#include "engine/motor/Motors.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Type.h"

namespace Qel {

void CharacterMotor::Describe(Type<CharacterMotor>& type) {
  // Ahead of its controller, which may place it or switch it off as soon as it is created.
  type.Order(-1000)
      .Field("radius", &CharacterMotor::radius)
      .Field("height", &CharacterMotor::height)
      .Field("stableGroundLayers", &CharacterMotor::stableGroundLayers)
      .Field("collidableLayers", &CharacterMotor::collidableLayers)
      .Field("maxSlope", &CharacterMotor::maxSlope)
      .Field("maxStepHeight", &CharacterMotor::maxStepHeight)
      .Field("mass", &CharacterMotor::mass);
}

CapsuleCollider& CharacterMotor::Capsule() {
  if (!_capsule) {
    for (CapsuleCollider* capsule : GetObject().GetAll<CapsuleCollider>()) {
      if (!_capsule && !capsule->IsTrigger()) _capsule = capsule;
    }
    if (!_capsule) _capsule = GetObject().Add<CapsuleCollider>();
    _capsule->MarkAsCharacter();
    // _capsule is set by now, so the Capsule call inside SetCapsuleSize returns at once instead of
    // starting over.
    SetCapsuleSize(radius, height);
  }
  return *_capsule;
}

void CharacterMotor::SetCapsuleSize(float newRadius, float newHeight) {
  constexpr float THINNEST = 0.05f;
  if (!CheckFinite(*this, std::isfinite(newRadius + newHeight), "size")) return;
  radius = std::max(newRadius, THINNEST);
  // A capsule cannot be lower than its two caps: radius 0.5 with height 0.6 becomes height 1.
  height = std::max(newHeight, 2 * radius);
  CapsuleCollider& capsule = Capsule();
  capsule.SetRadius(radius);
  capsule.SetHeight(height);
  capsule.SetCenter(VEC_UP * height / 2.0f);
}

void CharacterMotor::OnEnable() {
  _isSimulated = true;
  _pose.HearMoves(true);
  _pose.Reset(GetObject());
  NotePlaced();
  Motors::Get()._motors.emplace_back(this);
}

void CharacterMotor::OnDisable() {
  _pose.HearMoves(false);
  _pose.Adopt(GetObject());
  _pose.Show(GetObject());
  _isSimulated = false;
  _moveTarget.reset();
  _attachedBody = nullptr;
  RemoveFirst(Motors::Get()._motors, this);
}

Vec3 CharacterMotor::Position() const {
  return _isSimulated ? _pose.Latest(GetObject()).position : GetObject().Position();
}

Quat CharacterMotor::Rotation() const {
  return _isSimulated ? _pose.Latest(GetObject()).rotation : GetObject().Rotation();
}

void CharacterMotor::SetPosition(Vec3 position) {
  if (!CheckFinite(*this, IsFinite(position), "position")) return;
  _pose.Place(GetObject(), position);
  NotePlaced();
}

void CharacterMotor::SetRotation(Quat rotation) {
  if (CheckFinite(*this, IsFinite(rotation), "rotation")) _pose.Place(GetObject(), rotation);
}

void CharacterMotor::SetPositionAndRotation(Vec3 position, Quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void CharacterMotor::NotePlaced() {
  // ProbeGround compares this count after asking the controller about a hit, and stops if it has
  // changed.
  ++_placements;
  _isFreshlyPlaced = true;
  _moveTarget.reset();
}

void CharacterMotor::AdoptOutsideMove() {
  const Vec3 before = _pose.current.position;
  if (_pose.Adopt(GetObject()) && _pose.current.position != before) NotePlaced();
}

void CharacterMotor::MoveTo(Vec3 position) {
  // Adopting comes first, because a move of the object noticed later would count as a placement
  // and drop the new target.
  if (_isSimulated) AdoptOutsideMove();
  if (CheckFinite(*this, IsFinite(position), "position")) _moveTarget = position;
}

void CharacterMotor::MoveNow(Vec3 offset) {
  if (CheckFinite(*this, IsFinite(offset), "move")) MotorStep(*this).RunMove(offset);
}

void CharacterMotor::ForceUnground(float seconds) {
  // At least one step, so even zero seconds skips the next ground probe.
  _ungroundedSteps = std::max(RoundToInt(seconds / Time::STEP), 1);
}

Rigidbody* CharacterMotor::AttachedBody() const { return _attachedBody; }

Vec3 CharacterMotor::VelocityFrom(const Rigidbody& body) const {
  const SteppedPose& travel = body.Travel();
  if (travel.previous == travel.current) return VEC_ZERO;
  const Vec3 position = Position();
  // Finds the point in the body's previous pose and carries it along to the current one, so
  // turning counts as well as travel. A body that only shifts by 0.1 gives 0.1 / STEP.
  return (travel.current.ToWorld(travel.previous.ToLocal(position)) - position) / Time::STEP;
}

}  // namespace Qel
