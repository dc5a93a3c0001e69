/*
 * Fits the bear's pose to sloping ground, to its turning and to nearby look points, by adjusting
 * the feet, then the root, then the head. Each part is skipped when the piece of the model it
 * needs is absent. Only the lean carries anything from one frame to the next, its smoothed factor.
 */
#include "game/player/states/basic/GroundedPose.h"

#include "engine/physics/Physics.h"
#include "game/core/QELUtils.h"
#include "game/core/helpers/VectorExtensions.h"
#include "game/player/looks/CharacterRenderersController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerLookPoint.h"
#include "game/player/states/basic/PlayerStateGrounded.h"

namespace Qel {
namespace {

constexpr float LEVEL_GROUND_NORMAL_Y = 0.98f;
constexpr float MAX_FOOT_TILT = 20;  // degrees; beyond it the foot is in mid-stride
constexpr float FOOT_PLANTED_RANGE = 0.15f;
constexpr float FOOT_RAY_LIFT = 0.25f;
constexpr float FOOT_RAY_LENGTH = 1;

constexpr float MAX_LEAN_ANGLE = 15;
constexpr float LEAN_ROTATION_SPEED_FACTOR = 720;  // degrees a second that give the full lean
constexpr float LEAN_RATE = 8;

constexpr float LOOK_DISTANCE_SQR = 20;
constexpr float MAX_LOOK_ANGLE = 100;
constexpr float FULL_LOOK_ANGLE = 50;

}  // namespace

void GroundedPose::Apply() {
  PlaceFeet();
  Lean();
  MakePlayerLookAtPoints();
}

void GroundedPose::PlaceFeet() const {
  const Vec3 normal = _bear.GetGroundNormal();
  if (normal.y >= LEVEL_GROUND_NORMAL_Y) return;
  // The double cross product is the bear's forward with its part along the normal taken out, so it
  // runs along the slope.
  const Vec3 alongSlope = Cross(Cross(normal, _bear.GetObject().Forward()), normal);
  for (Object* foot :
       {_bear.animController->leftFoot.Get(), _bear.animController->rightFoot.Get()}) {
    if (foot) DoFootIK(*foot, alongSlope);
  }
}

void GroundedPose::DoFootIK(Object& foot, Vec3 footSloopDirection) const {
  const Object& body = _bear.GetObject();
  const float tilt = Angle(foot.Up(), body.Up());
  if (tilt > MAX_FOOT_TILT) return;
  const float lift = std::abs(foot.LocalPosition().y);
  // Lift and tilt are multiplied, so a foot with either at zero gets full weight. Lift 0.03 and
  // tilt 0.3 give 0.2 * 2 = 0.4, and so a weight of 0.6.
  const float weight = 1 - Clamp01(lift / FOOT_PLANTED_RANGE * tilt / FOOT_PLANTED_RANGE);

  const Quat onSlope =
      foot.LocalRotation() * LookRotation(footSloopDirection, _bear.GetGroundNormal());
  foot.SetRotation(Lerp(foot.Rotation(), onSlope, weight));

  // The foot's own height is left out here, so ground 0.1 below this point moves the foot down by
  // 0.1 times the weight.
  const Vec3 origin = body.Child(0).Position() + body.Rotation() * Horizontal(foot.LocalPosition());
  const auto hit = Physics::Raycast(origin + VEC_UP * FOOT_RAY_LIFT, VEC_DOWN, FOOT_RAY_LENGTH,
                                    _bear.GetGroundLayers());
  if (hit) foot.Move((hit->point - origin) * weight);
}

void GroundedPose::Lean() {
  const float frameTime = Time::RealDelta();
  Object* root = _bear.characterRenderersController->characterRootTransform;
  if (!root || !QELUtils::IsNearZero(Time::Scale() - 1) || frameTime <= FLOAT_EPSILON) return;

  const float turn =
      SignedAngle(ToFlatVector2(_bear.GetObject().Forward()), _bear.GetSmoothedMoveDirection());
  // A turn of 6 degrees in 1/60 second is 360 a second, half of 720, so the lean heads for 0.5, or
  // 7.5 degrees at full pace.
  const float target = Clamp(turn / frameTime / LEAN_ROTATION_SPEED_FACTOR, -1.0f, 1.0f);
  _smoothedLeanFactor = Lerp(_smoothedLeanFactor, target, LEAN_RATE * frameTime);
  const float pace = Clamp01(Length(Horizontal(_bear.GetCurrentVelocity())) /
                             PlayerStateGrounded::GROUND_MOVE_SPEED);
  root->SetLocalRotation(Euler(0, 0, pace * _smoothedLeanFactor * MAX_LEAN_ANGLE));
}

void GroundedPose::MakePlayerLookAtPoints() const {
  Object* head = _bear.animController->head;
  if (!head) return;
  const Quat facing = _bear.GetObject().Rotation();
  for (const PlayerLookPoint* point : _bear.GetHeadLookPoints()) {
    if (!point || !point->GetObject().IsActive()) continue;
    const Vec3 toPoint = point->GetPos() - head->Position();
    if (SqrLength(toPoint) >= LOOK_DISTANCE_SQR) continue;
    const Quat look = LookRotation(toPoint);
    const float angle = Angle(look, facing);
    if (angle >= MAX_LOOK_ANGLE) continue;

    // The head turns fully at 50 degrees, half at 75 and not at all at 100. The return means that
    // only the first point to qualify is looked at.
    const float share = InverseLerp(MAX_LOOK_ANGLE, FULL_LOOK_ANGLE, angle);
    return head->SetRotation(head->LocalRotation() * Lerp(facing, look, share));
  }
}

}  // namespace Qel
