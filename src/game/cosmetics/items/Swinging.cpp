/*
 * Turns objects by arithmetic instead of clips: capes blown by their own movement, items on a
 * damped spring, and dice that ease towards a picked face. The cape and the spring compare their
 * present place with the one stored at the last step, so OnStart has to store a first position
 * before OnStep runs. The spring splits its work: OnStep changes the angle, and OnLateFrame shows
 * it on the target chosen when the item was put on. The preview motions need no movement and work
 * from the clock.
 */
#include "game/cosmetics/items/Swinging.h"

#include "engine/base/Random.h"
#include "engine/world/Type.h"
#include "game/core/helpers/FastMath.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/player/input/QELInput.h"

namespace Qel {
namespace {

using FastMath::Cos;
using FastMath::Sin;

constexpr float CAPE_SIDE_SWING = 4;
constexpr float CAPE_SETTLE_RATE = 8;
constexpr float CAPE_MIN_LIFT = 2;
constexpr float CAPE_MAX_LIFT = 90;
constexpr float CAPE_MAX_SWAY = 20;
constexpr float FLUTTER_PER_SPEED = 0.3f;
constexpr float FLUTTER_TOP_SPEED = 10;
constexpr float FLUTTER_RATE = 20;  // radians a second

constexpr float SPRING_KICK = 15;  // degrees a step, for each unit moved
constexpr float SPRING_TOP_SPEED = 90;

constexpr std::array<Vec3, 6> DICE_FACES{
    {{0, 0, 0}, {0, 0, 90}, {0, 0, 180}, {0, 0, 270}, {90, 0, 0}, {270, 0, 0}}};
constexpr float DICE_TURN_RATE = 8;

}  // namespace

void CapePhysics::Describe(Type<CapePhysics>& type) {
  type.Field("reverseDirection", &CapePhysics::reverseDirection);
}

void CapePhysics::OnStep() {
  // The last position, seen from the present one, points against the movement, so dividing by the
  // step gives the wind felt, in local axes. Moving forward at 5 units a second, at scale 1, gives
  // (0, 0, -5), which lifts the cape by 5 degrees before it settles. It has to be read before
  // _previousPos is overwritten.
  const Vec3 wind = GetObject().InverseTransformPoint(_previousPos) / Time::STEP;
  _previousPos = GetObject().Position();

  const Vec3 pushed = _capeAngle + Vec3(wind.y - wind.z, 0, CAPE_SIDE_SWING * wind.x);
  const Vec3 settled = Lerp(pushed, VEC_ZERO, CAPE_SETTLE_RATE * Time::STEP);
  const float flutter = std::min(Length(wind), FLUTTER_TOP_SPEED) * FLUTTER_PER_SPEED *
                        Sin(FLUTTER_RATE * Time::Now());
  // Flutter is added after the clamp and is at most 10 * 0.3 = 3 degrees either way, so the lift
  // can run from -1 to 93. Without wind it is zero, and the cape comes to rest at 2.
  _capeAngle = {Clamp(settled.x, CAPE_MIN_LIFT, CAPE_MAX_LIFT) + flutter, 0,
                Clamp(settled.z, -CAPE_MAX_SWAY, CAPE_MAX_SWAY)};
  GetObject().Child(0).SetLocalRotation(Euler(reverseDirection ? -_capeAngle : _capeAngle));
}

void CapePreview::OnFrame() {
  const float t = Time::Now();
  GetObject().Child(0).SetLocalRotation(Euler(5 + 8 * Sin(2 * t) + 3 * Cos(7.5f * t), 0, 0));
}

void BobbleHeadPreview::OnFrame() {
  const float nod = Sin(10 * Time::Now());
  // The two rates, 10 and 8, make the head trace a loop that repeats after pi seconds instead of
  // rocking along one line.
  GetObject().Child(0).SetLocalRotation(Euler(15 * nod, -5 * nod, 15 * Sin(8 * Time::Now())));
}

void CosmeticSpringPhysics::Describe(Type<CosmeticSpringPhysics>& type) {
  type.Field("targetTransform", &CosmeticSpringPhysics::targetTransform)
      .Field("customPivot", &CosmeticSpringPhysics::customPivot)
      .Field("isAnimatedExternally", &CosmeticSpringPhysics::isAnimatedExternally)
      .Field("k", &CosmeticSpringPhysics::k)
      .Field("d", &CosmeticSpringPhysics::d)
      .Field("useLockAxis", &CosmeticSpringPhysics::useLockAxis)
      .Field("lockAxis", &CosmeticSpringPhysics::lockAxis)
      .Field("minAngles", &CosmeticSpringPhysics::minAngles)
      .Field("maxAngles", &CosmeticSpringPhysics::maxAngles);
}

void CosmeticSpringPhysics::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (!targetTransform) targetTransform = GetObject().Parent();
  FindPivotTarget();
  // On a UI bear the tilt replaces the target's rotation. Adding it there would pile up from frame
  // to frame if no clip reset the pose.
  if (eventData.bear && eventData.bear->IsUIBear()) isAnimatedExternally = false;
}

void CosmeticSpringPhysics::FindPivotTarget() {
  if (customPivot && customPivot->ChildCount() > 0) _customPivotTarget = customPivot->Child(0);
}

void CosmeticSpringPhysics::OnStart() {
  _previousPos = GetObject().Position();
  _previousRotation = GetObject().LocalRotation();
  // It begins with a small swing, to show what it does.
  _velocity = {Chance().Range(-8.0f, -2.0f), Chance().Range(-2.0f, 2.0f),
               Chance().Range(-3.0f, 3.0f)};
}

void CosmeticSpringPhysics::OnStep() {
  const Vec3 lag = GetObject().InverseTransformPoint(_previousPos);
  _previousPos = GetObject().Position();

  // At 20 degrees and at rest, the spring pulls by 0.025 * 20 = 0.5, so the velocity becomes -0.5
  // and the angle 19.5. Moving 0.1 units forward adds a kick of 15 * -0.1 = -1.5 degrees.
  const Vec3 pulled =
      _velocity - k * _headAngle - d * _velocity + SPRING_KICK * Vec3(lag.z, 0, -lag.x);
  _velocity = {Clamp(pulled.x, -SPRING_TOP_SPEED, SPRING_TOP_SPEED), 0,
               Clamp(pulled.z, -SPRING_TOP_SPEED, SPRING_TOP_SPEED)};
  // The sideways swing also twists it.
  const Vec3 turn{_velocity.x, _velocity.z, _velocity.z};
  _headAngle = glm::clamp(_headAngle + turn, minAngles, maxAngles);
  if (useLockAxis) _headAngle *= lockAxis;
}

void CosmeticSpringPhysics::OnLateFrame() {
  if (!targetTransform) return;
  // Goes from the tilt last shown towards the newest angle, by the share of the step that has
  // passed, so the motion does not jump at each step.
  const Quat tilt = Lerp(_previousRotation, Euler(_headAngle), Time::StepFraction());
  _previousRotation = tilt;

  if (customPivot && _customPivotTarget) {
    // The pivot turns first, because its child's position, which the target takes next, moves with
    // it.
    customPivot->SetLocalRotation(tilt);
    targetTransform->SetPose(_customPivotTarget->Position(), customPivot->Rotation());
  } else if (isAnimatedExternally) {
    targetTransform->Rotate(tilt);
  } else {
    targetTransform->SetLocalRotation(tilt);
  }
}

// Does not call the base version, so there is no falling back to the parent: if no head is found,
// OnLateFrame has nothing to turn.
void CosmeticSpringPhysicsZavori::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (!eventData.bear || !eventData.bear->zavori) return;
  targetTransform = eventData.bear->zavori->Find("head");
  if (!targetTransform) return;
  GetObject().SetLocalPosition(targetTransform->LocalPosition());
  GetObject().SetLocalRotation(NO_ROTATION);
  FindPivotTarget();
}

void Dice::Describe(Type<Dice>& type) { type.Field("preview", &Dice::preview); }

void Dice::OnStart() {
  RandomRotation();
  if (preview) StartRoutine(PreviewRotate());
}

void Dice::OnFrame() {
  if (!preview && QELInput::jump) RandomRotation();
  Object& cube = GetObject().Child(0);
  // Covers a share of the remaining turn, so it starts fast and slows down: at 60 frames a second
  // 8 / 60, about 13 percent a frame.
  cube.SetLocalRotation(Lerp(cube.LocalRotation(), _targetAngle, DICE_TURN_RATE * Time::Delta()));
}

void Dice::RandomRotation() {
  const Vec3 face = Chance().Pick(DICE_FACES);
  _targetAngle = Euler(face + VEC_UP * (90.0f * Chance().Range(0, 4)));
}

Routine Dice::PreviewRotate() {
  while (true) {
    // Dividing whole numbers by ten gives waits in tenths of a second, from 0.5 up to about 2.
    co_await Seconds(Chance().Range(5, 20) / 10.0f);
    RandomRotation();
  }
}

}  // namespace Qel
