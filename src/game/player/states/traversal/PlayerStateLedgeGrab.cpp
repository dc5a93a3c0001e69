/*
 * Finds a ledge in front of the bear, pins an anchor to it and hangs the bear from that anchor.
 * TryLedgeGrab has to succeed before the state is entered, because it makes the anchor that the
 * other methods read. In each step UpdateDesiredVelocity shifts the anchor along the ledge by the
 * stick and places the bear under it, while UpdateState looks for a way out. The animation update
 * then fits the hands to the ledge's slope.
 */
#include "game/player/states/traversal/PlayerStateLedgeGrab.h"

#include "engine/base/Log.h"
#include "engine/motor/CharacterMotor.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/TeleportManager.h"
#include "game/core/helpers/VectorExtensions.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerSoundController.h"
#include "game/player/states/basic/PlayerStateGrounded.h"
#include "game/player/states/basic/PlayerStateInAir.h"
#include "game/player/states/traversal/PlayerStateWall.h"

namespace Qel {
namespace {

constexpr float LEDGE_MOVE_SPEED = 2;
constexpr float LEDGE_GRAB_COOLDOWN = 0.3f;
constexpr float MIN_HANG_TO_KEEP_MOMENTUM = 0.1f;  // seconds
constexpr float HANGING_ROTATION_SPEED = 100;
constexpr float MOVE_ANIMATION_RATE = 8;
constexpr float SLOPE_SMOOTHING_RATE = 4;

// Where a ledge is looked for.
constexpr float WALL_RAYCAST_DISTANCE = 0.25f;  // beyond the capsule
constexpr float FLOOR_DETECTION_HEIGHT = 1;
constexpr float VERTICAL_RAYCAST_DISTANCE = 0.8f;

// What counts as one.
constexpr float MAX_WALL_ANGLE_FROM_WORLD = 12;
constexpr float MAX_FLOOR_ANGLE_FROM_WORLD = 40;
constexpr float MAX_LEDGE_ERROR_FROM_RIGHT_ANGLE = 40;
constexpr float MIN_LEDGE_DEPTH = 0.2f;
constexpr float GROUND_DISTANCE_FOR_GRAB = 0.5f;
constexpr float WALL_CLEARANCE = 0.06f;  // keeps the wall itself out of the test for room

constexpr float PLAYER_VERTICAL_OFFSET_FROM_FLOOR = -1.2f;

// Keeps the yaw alone, so the bear hangs upright however the ledge tilts.
Quat Heading(Quat rotation) { return Euler(0, EulerAngles(rotation).y, 0); }

bool IsSquare(const LedgeDetector::LedgeData& ledge) {
  // The third test catches pairs that pass the first two. A wall normal 80 degrees from up and a
  // top normal leaning 35 towards it are 45 apart, which is 45 off square and refused.
  return std::abs(Angle(ledge.wallNormal, VEC_UP) - 90) < MAX_WALL_ANGLE_FROM_WORLD &&
         Angle(ledge.floorNormal, VEC_UP) < MAX_FLOOR_ANGLE_FROM_WORLD &&
         std::abs(Angle(ledge.floorNormal, ledge.wallNormal) - 90) <
             MAX_LEDGE_ERROR_FROM_RIGHT_ANGLE;
}

}  // namespace

bool PlayerStateLedgeGrab::TryLedgeGrab(float deltaTime, bool ignoreVerticalVelocity) {
  // Rising, or still at the peak of a jump, does not count as falling.
  if (!ignoreVerticalVelocity && myPlayer.GetVerticalVelocity() >= 0) return false;
  if (myPlayer.IsGrabbingObject() || GetTimeSinceLastLedgeGrab() < LEDGE_GRAB_COOLDOWN)
    return false;
  const LedgeData ledge =
      ProbeEnvironmentForAnyLedge(Motor().Position(), Motor().Rotation(), deltaTime);
  if (!IsLedgeValidForPlayer(ledge)) return false;

  CreateAnchorAtLedge(ledge);
  Sfx().SetMaterialType(MaterialTypeManager::GetMaterialType(ledge.floorObject));
  return true;
}

LedgeDetector::LedgeData PlayerStateLedgeGrab::ProbeEnvironmentForAnyLedge(Vec3 position,
                                                                           Quat rotation,
                                                                           float deltaTime) const {
  // The band grows by one step's fall, so that no speed carries the bear past a ledge unseen.
  const float band = VERTICAL_RAYCAST_DISTANCE - myPlayer.GetVerticalVelocity() * deltaTime;
  // The detector sits 1 above the feet. Falling at 20 with a step of 0.02, the band is 0.8 + 0.4 =
  // 1.2, so tops from 1 to 2.2 above the feet are found.
  return LedgeDetector::DetectLedge(position + VEC_UP * FLOOR_DETECTION_HEIGHT, rotation,
                                    Motor().Radius() + WALL_RAYCAST_DISTANCE, band,
                                    myPlayer.GetGroundLayers());
}

bool PlayerStateLedgeGrab::IsLedgeValidForPlayer(const LedgeData& ledge) const {
  // Validity comes first because an invalid ledge has no floor object to ask for a tag.
  return ledge.isValid && !ledge.floorObject->HasTag("NoLedgeGrab") && IsSquare(ledge) &&
         HasRoomOnTop(ledge) && HasRoomToHang(ledge);
}

bool PlayerStateLedgeGrab::HasRoomOnTop(const LedgeData& ledge) const {
  // Starts 0.2 above the lip and 0.2 out from the wall. The ray is 0.4 long, so it tests the first
  // 0.2 of the top.
  const Vec3 beforeLip = ledge.Rotation() * Vec3(0, MIN_LEDGE_DEPTH, -MIN_LEDGE_DEPTH);
  return !Physics::Raycast(ledge.ledgePosition + beforeLip, -ledge.wallNormal, 2 * MIN_LEDGE_DEPTH,
                           myPlayer.GetGroundLayers());
}

bool PlayerStateLedgeGrab::HasRoomToHang(const LedgeData& ledge) const {
  const Vec3 feet = GetTargetPlayerPosition(ledge.ledgePosition, ledge.Rotation());
  const float radius = Motor().Radius();
  // Both ends are stretched by 0.5 while the radius shrinks by 0.06, so anything within 0.44 below
  // the feet or above the head refuses the grab.
  const Vec3 bottom = feet + VEC_UP * (radius - GROUND_DISTANCE_FOR_GRAB);
  const Vec3 top = feet + VEC_UP * (Motor().Height() - radius + GROUND_DISTANCE_FOR_GRAB);
  return Physics::OverlapCapsule(bottom, top, radius - WALL_CLEARANCE, myPlayer.GetGroundLayers())
      .empty();
}

void PlayerStateLedgeGrab::CreateAnchorAtLedge(const LedgeData& ledge) {
  // Serves the first grab and each sideways step alike, replacing the earlier pin.
  _ledgeAnchor.Pin(ledge.floorObject, ledge.ledgePosition, ledge.Rotation());
}

void PlayerStateLedgeGrab::OffsetAnchor(Vec3 offset) {
  if (_ledgeAnchor) _ledgeAnchor->Move(offset);
}

Vec3 PlayerStateLedgeGrab::GetTargetPlayerPosition(Vec3 ledgePosition, Quat ledgeRotation) const {
  // Puts the bear one radius out from the wall, so that its capsule just touches, with the feet
  // 1.2 below the lip: a lip at 5 gives feet at 3.8.
  return ledgePosition +
         Heading(ledgeRotation) * Vec3(0, PLAYER_VERTICAL_OFFSET_FROM_FLOOR, -Motor().Radius());
}

Vec3 PlayerStateLedgeGrab::GetHangPosition() const {
  return GetTargetPlayerPosition(_ledgeAnchor->Position(), _ledgeAnchor->Rotation());
}

void PlayerStateLedgeGrab::OnEnterState(State) {
  if (_ledgeAnchor) {
    myPlayer.SetRotation(Heading(_ledgeAnchor->Rotation()));
    myPlayer.SetRotationSpeed(HANGING_ROTATION_SPEED);
    // This allows for the first step's snap into place.
    _ledgeAnchor.SetLastPosition(Motor().Position());
    // Starts at this ledge's slope, so the hands do not swing over from the last one.
    _smoothedLedgeFloorSlope = _ledgeAnchor->Rotation();
  } else {
    Log::Warning("Entered ledge grab state without using CheckLedgeGrab()");
  }
  stateMachine.inAirState.AllowDoubleJump(false);
  Attack().canAttack = false;
  myPlayer.SetAdditionalForce(VEC_ZERO);
  Anim().PlayAnimWithTransition("grab_ledge_start", "grab_ledge", 0.2f, 0.05f, 0.1f);
  Sfx().PlayLedgeGrabSound();
  _moveAnimationDirection = 0;
  _lastLedgeGrabTime = TickTime();
}

void PlayerStateLedgeGrab::OnExitState(State) {
  Attack().canAttack = true;
  // Reads the time of the grab, so it has to come before the new stamp at the end. A hang under
  // 0.1 seconds takes no speed from what carries the ledge.
  const bool hasHung =
      _ledgeAnchor && std::abs(GetTimeSinceLastLedgeGrab()) >= MIN_HANG_TO_KEEP_MOMENTUM;
  if (const Rigidbody* carrier = hasHung ? _ledgeAnchor->GetInParents<Rigidbody>() : nullptr) {
    const Vec3 carried = myPlayer.GetParentVelocity(carrier);
    // The higher vertical speed wins: a platform sinking at 3 does not cancel the bear's own rise
    // at 8.
    myPlayer.SetAdditionalForce(
        WithY(carried, std::max(carried.y, myPlayer.GetVerticalVelocity())));
  }
  myPlayer.SetRotationSpeed(PlayerBearController::BASE_ROTATION_SPEED);
  // Stamped again so that the cooldown runs from the release. Otherwise, after a hang of more than
  // 0.3 seconds, the same ledge could be caught again at once.
  _lastLedgeGrabTime = TickTime();
}

void PlayerStateLedgeGrab::UpdateState(float) {
  if (TryStartClimbing()) return;
  if (inputController.IsJumpInputPressed()) {
    stateMachine.inAirState.DoDoubleJump(PlayerStateGrounded::NORMAL_JUMP_FORCE);
    return GoTo(State::InAir);
  }
  if (inputController.IsAttackInputPressed()) return LetGo();
  if (myPlayer.IsGrounded()) return GoTo(State::Grounded);
  if (TryStartSwimming()) return;
  if (!IsStillHanging()) return GoTo(State::InAir);
  _ledgeAnchor.SetLastPosition(_ledgeAnchor->Position());
}

bool PlayerStateLedgeGrab::IsStillHanging() const {
  // The active test comes first, since GetHangPosition goes through the anchor.
  return _ledgeAnchor.IsActive() &&
         !_ledgeAnchor.HasShakenOff(Motor().Position(), GetHangPosition());
}

void PlayerStateLedgeGrab::LetGo() {
  // Gives back the double jump that entering the state took away.
  stateMachine.inAirState.AllowDoubleJump(true);
  if (stateMachine.wallSlideState.CanPlayerAttachToWall()) return GoTo(State::WallSlide);
  Anim().PlayAnimSmooth("falling", 0.2f);
  GoTo(State::InAir);
}

void PlayerStateLedgeGrab::UpdateDirection(Vec2& direction) {
  if (_ledgeAnchor) direction = ToFlatVector2(_ledgeAnchor->Forward());
}

void PlayerStateLedgeGrab::UpdateDesiredVelocity(Vec3& velocity, float deltaTime) {
  // Placing the bear now would undo a teleport.
  const TeleportManager* teleports = TeleportManager::Instance();
  if (teleports && teleports->IsTeleporting()) return;
  velocity = VEC_ZERO;
  if (!_ledgeAnchor) return;
  // The sideways step comes first, so that the bear is placed at the new anchor within the same
  // step.
  UpdateMoveAnimation(Shimmy(deltaTime), deltaTime);
  Motor().MoveTo(GetHangPosition());
}

float PlayerStateLedgeGrab::Shimmy(float deltaTime) {
  const Vec2 stick = myPlayer.GetSmoothedMoveDirection();
  const Vec3 alongFace = ProjectOnPlane(ToFlatVector3XZ(stick), _ledgeAnchor->Forward());
  // Doubling gives full speed early: a full stick 30 degrees off straight at the wall has 0.5
  // along it, which becomes 1.
  const float amount = std::min(2 * Length(alongFace), 1.0f);
  if (QELUtils::IsNearZero(stick) || QELUtils::IsNearZero(amount)) return 0;

  // Flattened onto the top as well, so that the movement follows a sloping lip.
  const Vec3 sideways = Normalized(ProjectOnPlane(alongFace, _ledgeAnchor->Up()));
  const auto ledgeAt = [&](float distance) {
    return ProbeEnvironmentForAnyLedge(GetHangPosition() + sideways * distance,
                                       Heading(_ledgeAnchor->Rotation()), deltaTime);
  };
  // Looks a whole radius ahead, which stops the bear before its body passes the end of the ledge.
  if (!ledgeAt(Motor().Radius()).isValid) return 0;
  // Full stick and a step of 0.02 move it 0.04. This nearer spot must pass all the tests of a
  // first grab.
  const LedgeData next = ledgeAt(amount * LEDGE_MOVE_SPEED * deltaTime);
  if (!IsLedgeValidForPlayer(next)) return 0;

  // The new pin carries the wall normal found there, so the bear turns with a curving wall.
  CreateAnchorAtLedge(next);
  // The angle is near 90 to one side or the other, so the result is about the amount, with a sign
  // for the side.
  return amount * SignedAngle(ToFlatVector2(alongFace), ToFlatVector2(_ledgeAnchor->Forward())) /
         90;
}

void PlayerStateLedgeGrab::UpdateMoveAnimation(float targetDirection, float deltaTime) {
  // At a step of 0.02 this closes 0.16 of the gap, which eases the animation in and out.
  _moveAnimationDirection = Lerp(_moveAnimationDirection, Clamp(targetDirection, -1.0f, 1.0f),
                                 MOVE_ANIMATION_RATE * deltaTime);
  Anim().SetTurnDirection(_moveAnimationDirection);
}

void PlayerStateLedgeGrab::OnAnimationUpdate() {
  if (!_ledgeAnchor) return;
  _smoothedLedgeFloorSlope = Lerp(_smoothedLedgeFloorSlope, _ledgeAnchor->Rotation(),
                                  SLOPE_SMOOTHING_RATE * Time::Delta());
  UpdateHandOffset(*Anim().leftHand);
  UpdateHandOffset(*Anim().rightHand);
}

void PlayerStateLedgeGrab::UpdateHandOffset(Object& hand) const {
  // A hand 0.3 to the right on a ledge rising 20 degrees that way goes up by 0.3 * sin 20 = 0.1,
  // and one as far left goes down as much.
  const Vec3 alongLedge = _smoothedLedgeFloorSlope * (VEC_RIGHT * hand.LocalPosition().x);
  hand.Move(VEC_UP * alongLedge.y);
}

}  // namespace Qel
