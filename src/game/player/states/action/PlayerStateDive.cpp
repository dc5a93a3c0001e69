/*
 * Launches the bear forward and then lets one flat vector, the additional force, carry it through
 * the air and along the ground. UpdateState handles the sounds and the ways out, while
 * UpdateDesiredVelocity supplies only gravity and UpdateAdditionalForce steers, slides and decides
 * whether the body hits. UpdateDirection turns the body after the force, and OnAnimationUpdate
 * lays the model along the ground. A forced dive skips the exits in UpdateState and cannot be
 * cancelled by the flip.
 */
#include "game/player/states/action/PlayerStateDive.h"

#include "game/core/MaterialTypeManager.h"
#include "game/core/QELUtils.h"
#include "game/core/helpers/VectorExtensions.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerSoundController.h"
#include "game/player/states/basic/PlayerStateGrounded.h"
#include "game/player/states/basic/PlayerStateInAir.h"
#include "game/player/states/hurt/PlayerStateKnock.h"
#include "game/player/states/special/PlayerStateVehicle.h"
#include "game/player/states/traversal/PlayerStateLedgeGrab.h"
#include "game/player/states/traversal/PlayerStateWall.h"

namespace Qel {
namespace {

constexpr float MAX_PRESS_DURATION = 0.25f;  // a longer press is a stomp
constexpr float ROOM_TO_START = 1.5f;
constexpr float START_LIFT = 6.213f;
constexpr float START_SPEED_BONUS = 4;
constexpr float START_SPEED_FACTOR = 1.5f;
constexpr float KNOCK_DISTANCE = 0.6f;
constexpr float DIVE_ATTACK_MIN_SPEED = 10;

constexpr float CANCEL_DIVE_ANGLE = 120;
constexpr float MAX_STEER_ANGLE = 45;
constexpr float STEER_SPEED_GROUNDED = 1.5f;
constexpr float STEER_SPEED_INAIR = 1;
constexpr float FULL_STEERING_SPEED_SQR = 10;

// Speed lost in a second of sliding
constexpr float GROUND_NORMAL_SLOWDOWN_FORCE = 12;
constexpr float GROUND_HONEY_SLOWDOWN_FORCE = 30;
constexpr float GROUND_ICE_SLOWDOWN_FORCE = 2;

constexpr float SLOPE_FOLLOW_RATE = 4;
constexpr float MIN_SLOPE_PUSH_SQR = 0.1f;
constexpr float SLOPE_SLIDE_ACCELERATION = 2.5f;
constexpr float MAX_SLIDE_SPEED = 50;

// The body turns after the slide at its squared speed, within these limits, times the multiplier.
constexpr float MIN_SLIDE_LINEAR_SPEED_TO_ROTATION_SPEED_FACTOR = 1;
constexpr float MAX_SLIDE_LINEAR_SPEED_TO_ROTATION_SPEED_FACTOR = 10;
constexpr float SLIDE_LINEAR_SPEED_TO_ROTATION_SPEED_MULTIPLIER = 5;

constexpr float GROUND_ANIMATION_OFFSET = 0.2f;
constexpr float LOOK_FOLLOW_RATE = 8;
constexpr float LEVEL_GROUND_NORMAL_Y = 0.995f;
constexpr float PRONE_PITCH = 90;

}  // namespace

bool PlayerStateDive::CanPlayerDive() const {
  // The press that let go of a ledge, a wall or a vehicle must not dive as well.
  const float sinceOtherUse = std::min({stateMachine.ledgeGrabState.GetTimeSinceLastLedgeGrab(),
                                        stateMachine.wallSlideState.GetTimeSinceLastWallSlide(),
                                        stateMachine.vehicleState.GetTimeSinceVehicleExit()});
  // The press must be newer than the last use of a ledge, wall or vehicle: with a ledge 0.3
  // seconds ago, a press 0.2 seconds old can dive and one 0.4 old cannot.
  return inputController.GetAttackHeldDuration() <= MAX_PRESS_DURATION && Attack().canAttack &&
         !myPlayer.IsGrabbingObject() &&
         inputController.GetTimeSinceLastAttackPress() < sinceOtherUse &&
         IsClearAhead(ROOM_TO_START);
}

Vec3 PlayerStateDive::GetDiveStartVelocity() const {
  // A standing start gives (0 + 4) * 1.5 = 6 forward and a run-up of 4 gives 12, unless the cap is
  // lower. Capping at running speed keeps the extra speed of one launch from building up from dive
  // to dive.
  const float runUp = std::min(Length(Horizontal(myPlayer.GetCurrentVelocity())),
                               PlayerStateGrounded::GROUND_MOVE_SPEED);
  return myPlayer.GetObject().Rotation() *
         Vec3(0, START_LIFT, (runUp + START_SPEED_BONUS) * START_SPEED_FACTOR);
}

void PlayerStateDive::OnEnterState(State) {
  myPlayer.SetAdditionalForce(GetDiveStartVelocity());
  Anim().PlayAnimSmooth("dive", 0.1f);
  Anim().PlayJumpParticles(Forward(), LookRotation(Forward()) * Euler(PRONE_PITCH, 0, 0));
  Sfx().PlayDiveSound();
  Sfx().StartFallingWind();
}

void PlayerStateDive::OnExitState(State) {
  Attack().SetHitting(false);
  // The exchange stops the friction sound only if it was started, and clears the flag so that the
  // next dive sees its landing as new.
  if (std::exchange(_wasGroundedLastTick, false)) Sfx().StopFriction();
  Sfx().StopFallingWind();
}

void PlayerStateDive::UpdateState(float) {
  UpdateSounds();
  if (myPlayer.isDiveForced) return;
  if (TryStartSwimming()) return GoTo(State::SwimUnderwater);
  if (inputController.IsJumpInputPressed()) return JumpOut();
  stateMachine.knockState.StopAtWall(KNOCK_DISTANCE);
  stateMachine.inAirState.LookForBouncySurface();
}

void PlayerStateDive::UpdateSounds() {
  const bool isGrounded = myPlayer.IsGrounded();
  const bool wasGrounded = std::exchange(_wasGroundedLastTick, isGrounded);
  if (isGrounded && !wasGrounded) {
    Sfx().PlayImpactOnGround(_fallingVerticalSpeed);
    Sfx().StartFriction();
  }
  if (wasGrounded && !isGrounded) Sfx().StopFriction();

  Sfx().UpdateFallingWindSpeed(Length(myPlayer.GetCurrentVelocity()));
  if (isGrounded) {
    Sfx().SetMaterialType(MaterialTypeManager::GetMaterialType(myPlayer.GetGroundObject()));
    Sfx().UpdateFrictionSpeed(Length(myPlayer.GetAdditionalForce()));
  } else {
    // Kept only in the air, so that on the tick of landing it still holds the speed of the last
    // airborne tick for the impact sound.
    _fallingVerticalSpeed = myPlayer.GetVerticalVelocity();
  }
}

void PlayerStateDive::JumpOut() {
  // Read before the change of state and passed on, so that the jump knows whether it began on the
  // ground. In the air with no double jump left, the press only ends the dive in a flip.
  const bool isGrounded = myPlayer.IsGrounded();
  if (!isGrounded && !stateMachine.inAirState.CanDoubleJump()) return CancelDivingFlip();
  GoTo(State::InAir);
  stateMachine.inAirState.DoDiveDoubleJump(isGrounded);
}

void PlayerStateDive::CancelDivingFlip() {
  // UpdateState has already returned for a forced dive, but the steering in UpdateAdditionalForce
  // runs regardless and can get here.
  if (myPlayer.isDiveForced) return;
  myPlayer.SetAdditionalForce(VEC_ZERO);
  myPlayer.SetVerticalVelocity(0);
  Anim().PlayAnimWithTransition("dive_flip", "auto", 0.3f, 0, 0.1f);
  Attack().canAttack = false;
  GoTo(State::InAir);
}

void PlayerStateDive::OnPlayerBounceOnSurface() { stateMachine.inAirState.Rebound(); }

// Motion

void PlayerStateDive::UpdateDirection(Vec2& direction) {
  const Vec2 force = myPlayer.GetAdditionalForce();
  if (QELUtils::IsNearZero(force)) return;
  const float factor = Clamp(SqrLength(force), MIN_SLIDE_LINEAR_SPEED_TO_ROTATION_SPEED_FACTOR,
                             MAX_SLIDE_LINEAR_SPEED_TO_ROTATION_SPEED_FACTOR);
  // At speed 2 the limit is 4 * 5 = 20 degrees a second; from about 3.2 upward it stays at 50, and
  // below 1 it stays at 5.
  const float maxTurn = factor * SLIDE_LINEAR_SPEED_TO_ROTATION_SPEED_MULTIPLIER * Time::STEP;
  direction =
      Normalized(Rotate(direction, Clamp(SignedAngle(direction, force), -maxTurn, maxTurn)));
}

void PlayerStateDive::UpdateDesiredVelocity(Vec3& velocity, float deltaTime) {
  if (myPlayer.IsGrounded()) {
    velocity = VEC_ZERO;
    return;
  }
  velocity = VEC_UP * PlayerStateInAir::ApplyGravity(velocity.y, deltaTime);
  stateMachine.inAirState.ScanUnstableGroundBellowPlayer(velocity);
}

void PlayerStateDive::UpdateAdditionalForce(Vec2& force, Vec3&, float deltaTime) {
  // A force this small is set to exactly zero and nothing below runs, so a slope does not set a
  // resting bear sliding again.
  if (QELUtils::IsNearZero(force)) {
    force = Vec2(0);
    return;
  }
  const bool isGrounded = myPlayer.IsGrounded();
  if (myPlayer.IsMoving()) {
    const float angle = SignedAngle(force, myPlayer.GetCameraRelativeInput());
    if (!isGrounded && std::abs(angle) > CANCEL_DIVE_ANGLE) return CancelDivingFlip();
    // The turn grows with the angle up to 45 degrees, so input 90 degrees off turns a fast slide
    // by 45 * 1.5 = 67.5 degrees a second. At a squared speed of 5 the grip, and so the turn, is
    // half that.
    const float grip = (isGrounded ? STEER_SPEED_GROUNDED : STEER_SPEED_INAIR) *
                       Clamp01(SqrLength(force) / FULL_STEERING_SPEED_SQR);
    force = Rotate(force, Clamp(angle, -MAX_STEER_ANGLE, MAX_STEER_ANGLE) * grip * deltaTime);
  }
  if (isGrounded) Slide(force, deltaTime);
  Attack().SetHitting(SqrLength(force) > Square(DIVE_ATTACK_MIN_SPEED));
}

void PlayerStateDive::Slide(Vec2& force, float deltaTime) {
  _smoothedSlopeDirection =
      Lerp(_smoothedSlopeDirection, myPlayer.GetSlopeDirection(), SLOPE_FOLLOW_RATE * deltaTime);
  // A smoothed slope shorter than about 0.32 gives no push. On ice, a slope direction of length 1
  // adds 2.5 a second against 2 lost to friction, so a downhill slide gains 0.5; on ordinary
  // ground it loses 9.5.
  if (SqrLength(_smoothedSlopeDirection) >= MIN_SLOPE_PUSH_SQR)
    force += ToFlatVector2(_smoothedSlopeDirection) * SLOPE_SLIDE_ACCELERATION * deltaTime;
  const float friction = myPlayer.IsOnIce()     ? GROUND_ICE_SLOWDOWN_FORCE
                         : myPlayer.IsInHoney() ? GROUND_HONEY_SLOWDOWN_FORCE
                                                : GROUND_NORMAL_SLOWDOWN_FORCE;
  force = ClampLength(MoveTowards(force, Vec2(0), friction * deltaTime), MAX_SLIDE_SPEED);
}

// The pose

float PlayerStateDive::GetDesiredAnimatorSpeedParameter(float deltaTime) const {
  return stateMachine.groundedState.GetDesiredAnimatorSpeedParameter(deltaTime);
}

void PlayerStateDive::OnAnimationUpdate() {
  Object* root = Anim().root;
  if (!root || !myPlayer.IsGrounded()) return;
  UpdateLookDirection();
  if (QELUtils::IsNearZero(_lastLookDir)) return root->SetLocalRotation(Euler(PRONE_PITCH, 0, 0));
  root->SetLocalRotation(Euler(EulerAngles(LookRotation(_lastLookDir)).x + PRONE_PITCH, 0, 0));
  root->SetLocalPosition(VEC_UP * GROUND_ANIMATION_OFFSET);
}

void PlayerStateDive::UpdateLookDirection() {
  const Vec3 normal = myPlayer.GetGroundNormal();
  const auto alongGround = [&](Vec3 direction) {
    return Normalized(ProjectOnPlane(direction, normal));
  };
  const Vec2 force = myPlayer.GetAdditionalForce();
  if (QELUtils::IsNearZero(force)) {
    // At rest the last direction is kept until it no longer lies in the ground plane. A zero
    // direction is left at zero by this test, and OnAnimationUpdate then uses the plain prone
    // pitch.
    if (std::abs(Dot(_lastLookDir, normal)) > 0.01f) _lastLookDir = alongGround(Forward());
    return;
  }
  const Vec3 target =
      normal.y < LEVEL_GROUND_NORMAL_Y ? alongGround(ToFlatVector3XZ(force)) : Forward();
  _lastLookDir = Lerp(_lastLookDir, target, LOOK_FOLLOW_RATE * Time::Delta());
}

}  // namespace Qel
