/*
 * Runs the bear up a wall and lets it slide down, with speed given by time on the wall and not by
 * forces. CanPlayerAttachToWall finds the wall, pins an anchor to it and decides whether a run is
 * allowed; OnEnterState turns that and the arrival speed into the start of the curve.
 * UpdateDesiredVelocity then moves the anchor and places the body beside it, while UpdateState
 * looks for reasons to leave. The exit stores the wall's direction, height and time, which the
 * next attempt to attach is judged by.
 */
#include "game/player/states/traversal/PlayerStateWall.h"

#include "engine/motor/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "game/core/QELUtils.h"
#include "game/core/helpers/VectorExtensions.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerSoundController.h"
#include "game/player/states/basic/PlayerStateGrounded.h"
#include "game/player/states/basic/PlayerStateInAir.h"
#include "game/player/states/traversal/PlayerStateClimb.h"
#include "game/player/states/traversal/PlayerStateLedgeGrab.h"

namespace Qel {
namespace {

// Taking hold.
constexpr float WALL_JUMP_COOLDOWN = 0.25f;
// Keeps a bear that has just let go of a climb from catching a wall at once.
constexpr float COOLDOWN_AFTER_CLIMB = 0.15f;
constexpr float MIN_DISTANCE_FROM_GROUND = 1;
constexpr float MIN_INPUT_AMPLITUDE = 0.5f;
constexpr float MAX_ANGLE_OF_APPROACH = 40;
constexpr float MAX_WALL_SLOPE = 5;
// Measured between the outward directions of two walls. Facing walls are 180 degrees apart and
// allow a new run; the two sides of a right-angled corner, at 90, do not.
constexpr float MAX_CONSECUTIVE_WALL_ANGLE = 120;

// The rays.
constexpr float WALL_DETECT_OFFSET = 1.5f;  // above the feet
constexpr float SPHERE_CAST_RADIUS_PADDING = 0.02f;
constexpr float ATTACH_REACH = 0.1f;
// Longer than the reach for attaching, so a small gap or unevenness does not end a slide that has
// already begun.
constexpr float STAY_REACH = 0.5f;
constexpr float FORCED_ENTRY_RAY_LENGTH = 10;

// The curve.
constexpr float STABLE_VELOCITY = -0.5f;
constexpr float STABLE_STOP_TIME = 1;
constexpr float SLIDE_VELOCITY_CURVE_FACTOR = 1.5f;
constexpr float INITIAL_VELOCITY_BOOST = 5;
constexpr float WALL_RUN_START_THRESHOLD = -5;
constexpr float WALL_RUN_MIN_SPEED = 10;
constexpr float MAX_VELOCITY = 10;

// The jump.
constexpr Vec3 JUMP_VELOCITY{0, PlayerStateGrounded::NORMAL_JUMP_FORCE, 5};
constexpr float WALL_JUMP_FORCED_DIRECTION_DURATION = 0.25f;
constexpr float MIN_DURATION_ON_WALL = 0.1f;

// The looks.
constexpr float ROTATION_SPEED = 900;
constexpr float MIN_VELOCITY_FOR_RUN_ANIMATION = 0.5f;
constexpr float SLIDE_CLOUD_AMOUNT_FACTOR = 15;
constexpr float WALL_RUN_ANIMATION_CEILING_VELOCITY = 10;
constexpr float WALL_RUN_ANIMATION_VELOCITY_OFFSET = 0.5f;

/// Two parabolas: the first brakes to a crawl at the stop time, and the second is the slide.
float GetTargetVelocity(float time, float initialVelocity) {
  // With an initial value of 10 the speed is 9.5 at the start, 2 after half a second and -0.5 at
  // one second, where both parabolas meet. At two seconds it is -2.75, and from about three
  // seconds on it stays at -10.
  const float beyondStop = time - STABLE_STOP_TIME;
  const float velocity = beyondStop < 0 ? initialVelocity * Square(beyondStop / STABLE_STOP_TIME)
                                        : -Square(beyondStop * SLIDE_VELOCITY_CURVE_FACTOR);
  return std::max(velocity + STABLE_VELOCITY, -MAX_VELOCITY);
}

bool IsSlippery(const RaycastHit& wall) { return wall.collider->GetObject().HasTag("NoKnockback"); }

bool IsUpright(Vec3 normal) {
  // The double cross product is the upward direction within the wall's own plane. Its angle to
  // true up is the wall's tilt, whether the wall leans away or overhangs.
  return Angle(Cross(normal, Cross(VEC_UP, normal)), VEC_UP) <= MAX_WALL_SLOPE;
}

}  // namespace

bool PlayerStateWall::CanPlayerAttachToWall() {
  const Vec2 stick = myPlayer.GetCameraRelativeInput();
  // The ray follows the stick and not the bear's facing, so a stick pushed less than halfway
  // cannot attach.
  if (QELUtils::IsNearZero(stick, MIN_INPUT_AMPLITUDE) || !IsFreeToAttach()) return false;
  const auto wall = FindWall(ToFlatVector3XZ(stick), ATTACH_REACH);
  if (!wall || IsSlippery(*wall) || !IsUpright(wall->normal)) return false;
  // The wall's normal is turned around and flattened, so this compares headings only and the
  // slight tilt allowed above does not count.
  if (Angle(Forward(), Horizontal(-wall->normal)) > MAX_ANGLE_OF_APPROACH) return false;

  // No stored direction means a fresh start, with any wall open to a run. The answer is kept in a
  // field because SetInitialVelocity needs it on entry.
  _canWallRun =
      QELUtils::IsNearZero(_lastWallJumpDirection) ||
      Angle(ToFlatVector2(wall->normal), _lastWallJumpDirection) > MAX_CONSECUTIVE_WALL_ANGLE;
  // Without a run, the bear may only take hold no higher than where it left the last wall.
  // Otherwise, jumping off and back on the same wall would gain height each time.
  if (!_canWallRun && Motor().Position().y > _wallStartHeight) return false;
  // Last, once every test has passed, so a failed attempt leaves the anchor untouched.
  CreateWallAnchor(&wall->collider->GetObject(), wall->point, wall->normal);
  return true;
}

bool PlayerStateWall::IsFreeToAttach() const {
  return GetTimeSinceLastWallSlide() >= WALL_JUMP_COOLDOWN &&
         stateMachine.climbState.GetTimeSinceLastClimb() >= COOLDOWN_AFTER_CLIMB &&
         !myPlayer.IsGrabbingObject() && myPlayer.GetGroundDistance() >= MIN_DISTANCE_FROM_GROUND;
}

Vec3 PlayerStateWall::GetWallRayOrigin() const {
  return Motor().Position() + VEC_UP * WALL_DETECT_OFFSET;
}

std::optional<RaycastHit> PlayerStateWall::FindWall(Vec3 direction, float reach) const {
  return Physics::Raycast(GetWallRayOrigin(), direction,
                          Motor().Radius() - SPHERE_CAST_RADIUS_PADDING + reach,
                          myPlayer.GetGroundLayers());
}

void PlayerStateWall::CreateWallAnchor(Object* parent, Vec3 position, Vec3 normal) {
  // The hit lies at the height of the ray, 1.5 above the feet, so the anchor is lowered by as
  // much. Its forward axis points out of the wall and its up axis runs along it.
  _wallAnchor.Pin(parent, position + VEC_DOWN * WALL_DETECT_OFFSET, LookRotation(normal));
}

void PlayerStateWall::AnchorWhereSteered() {
  const Vec3 origin = GetWallRayOrigin();
  const Vec3 stick = ToFlatVector3XZ(myPlayer.GetCameraRelativeInput());
  if (const auto wall =
          Physics::Raycast(origin, stick, FORCED_ENTRY_RAY_LENGTH, myPlayer.GetGroundLayers())) {
    CreateWallAnchor(&wall->collider->GetObject(), wall->point, wall->normal);
  } else {
    // With no wall within reach, the anchor is pinned to nothing, facing against the stick as if a
    // wall stood there.
    CreateWallAnchor(nullptr, origin, -stick);
  }
}

Vec3 PlayerStateWall::GetPlayerPositionUsingWallAnchor() const {
  // The anchor lies on the wall itself, so the body stands one radius out from it.
  return _wallAnchor->Position() + _wallAnchor->Forward() * Motor().Radius();
}

bool PlayerStateWall::IsRunningUp() const {
  return _verticalMoveSpeed > MIN_VELOCITY_FOR_RUN_ANIMATION;
}

void PlayerStateWall::OnEnterState(State) {
  // A remote bear can be put in this state without having found the wall itself.
  if (!_wallAnchor.IsActive()) AnchorWhereSteered();
  myPlayer.SetRotationSpeed(ROTATION_SPEED);
  SetInitialVelocity();
  _wallStartTime = TickTime();
  _wallStartHeight = Motor().Position().y;
  // Forgotten on entry, so the first wall found sets the sound material again, even if it is the
  // same one as before.
  currentWallObject = nullptr;
  _wallAnchor.SetLastPosition(Motor().Position());
  _isFrictionSoundLoopPlaying = false;
  // A push left from an earlier move, such as the last wall jump, would work against the curve.
  myPlayer.SetAdditionalForce(VEC_ZERO);
}

void PlayerStateWall::SetInitialVelocity() {
  // The curve adds -0.5 to everything, so taking that off here makes it start at exactly the speed
  // the bear arrived with.
  _initialVelocity = myPlayer.GetVerticalVelocity() - STABLE_VELOCITY;
  if (!_canWallRun) {
    // Without a run, upward speed is lost and the bear starts at -0.5 at best.
    _initialVelocity = std::min(_initialVelocity, 0.0f);
  } else if (_initialVelocity > WALL_RUN_START_THRESHOLD) {
    // Arriving with no vertical speed gives 5.5, raised to the minimum of 10. Arriving at 8 upward
    // gives 13.5. A fall of 8 gives -7.5, which is below the threshold, so the wall only brakes
    // it.
    _initialVelocity = std::max(_initialVelocity + INITIAL_VELOCITY_BOOST, WALL_RUN_MIN_SPEED);
  }
}

void PlayerStateWall::OnExitState(State nextState) {
  myPlayer.SetRotationSpeed(PlayerBearController::BASE_ROTATION_SPEED);
  _lastWallSlideTime = TickTime();
  // Replaces the height of entry with that of leaving, which is the limit for taking hold again
  // without a run.
  _wallStartHeight = Motor().Position().y;
  Anim().UpdateWallSlideClouds(0);
  UpdateFrictionSound(false);
  if (nextState != State::LedgeGrab) {
    // The ledge is tried one physics update later, so the move to the next state comes first.
    QELUtils::InvokeAfterPhysicsUpdates(myPlayer, 1, [this] { GrabLedgeAfterLeaving(); });
  }
  // The anchor can be gone along with its wall, and then the direction of the wall before it stays
  // in force.
  if (_wallAnchor) {
    // Stored on every way out and not only after a jump, so dropping off does not make the same
    // wall fresh either.
    _lastWallJumpDirection = ToFlatVector2(_wallAnchor->Forward());
    _wallAnchor->SetActive(false);
  }
}

/// A run that ends at the top of the wall catches its edge, although the bear is still rising.
void PlayerStateWall::GrabLedgeAfterLeaving() {
  // The bear may have changed state in the update between, and a ledge must not pull it out of one
  // of these.
  for (const State outOfPlay : {State::Inactive, State::Vehicle, State::Dead}) {
    if (stateMachine.IsCurrentState(outOfPlay)) return;
  }
  if (stateMachine.ledgeGrabState.TryLedgeGrab(Time::STEP, true)) GoTo(State::LedgeGrab);
}

void PlayerStateWall::UpdateState(float) {
  // The anchor goes with a wall that is destroyed.
  if (!_wallAnchor) return GoTo(State::InAir);
  // Cast against the anchor's facing and not along the stick, so the bear stays on the wall when
  // the stick is released.
  const auto wall = FindWall(-_wallAnchor->Forward(), STAY_REACH);
  if (!wall) return GoTo(State::InAir);
  // Done on each step because the ray can meet another object as the bear moves along the wall.
  UpdateWallMaterialTypeIfNecessary(wall->collider->GetObject());
  if (IsSlippery(*wall)) return GoTo(State::InAir);
  if (myPlayer.IsGrounded()) return GoTo(State::Grounded);
  if (_wallAnchor.HasShakenOff(Motor().Position(), GetPlayerPositionUsingWallAnchor())) {
    return GoTo(State::InAir);
  }
  // Each of these changes the state itself when it succeeds, so nothing after it may run for this
  // one.
  if (TryStartSwimming() || TryStartClimbing() || TryLeaveByInput()) return;

  UpdateFrictionSound(_verticalMoveSpeed < 0);
  UpdateAnimation();
  _wallAnchor.SetLastPosition(_wallAnchor->Position());
}

bool PlayerStateWall::TryLeaveByInput() {
  if (inputController.IsJumpInputPressed() &&
      GetTimeSinceWallStateEntered() > MIN_DURATION_ON_WALL) {
    DoWallJump();
  } else if (inputController.IsAttackInputPressed()) {
    Anim().PlayAnimSmooth("falling", 0.2f);
  } else {
    return false;
  }
  GoTo(State::InAir);
  return true;
}

void PlayerStateWall::DoWallJump() {
  // Turns the steering outward too; a stick still held toward the wall would otherwise keep its
  // old smoothed direction.
  myPlayer.OverrideSmoothedMoveDirection(ToFlatVector2(_wallAnchor->Forward()));
  // In the anchor's frame z points out of the wall, so the jump leaves at 5 outward whichever way
  // the wall faces. This needs the anchor, so it has to happen before the change of state puts it
  // away.
  myPlayer.SetAdditionalForce(_wallAnchor->Rotation() * JUMP_VELOCITY,
                              WALL_JUMP_FORCED_DIRECTION_DURATION);
  Sfx().PlayWallJumpSound();
  Anim().PlayAnimSmooth("wall_jump", 0.1f);
}

void PlayerStateWall::UpdateDirection(Vec2& direction) {
  if (!_wallAnchor) return;
  const Vec2 outward = ToFlatVector2(_wallAnchor->Forward());
  // Runs facing the wall and slides with the back to it; the turn comes when the upward speed
  // falls to 0.5.
  direction = IsRunningUp() ? -outward : outward;
}

void PlayerStateWall::UpdateDesiredVelocity(Vec3& velocity, float deltaTime) {
  if (!_wallAnchor) return;
  const float time = GetTimeSinceWallStateEntered();
  _verticalMoveSpeed = GetTargetVelocity(time, _initialVelocity);
  // At 0.4 seconds the clock jumps to 1.6, so the next speeds are around -1.3. Past the stop time
  // the bear is already sliding, and the test no longer applies.
  if (time < STABLE_STOP_TIME && stateMachine.inAirState.DoesPlayerHitCeiling()) {
    // Skip to as far after the top of the curve as this is before it.
    _wallStartTime = TickTime() - (2 * STABLE_STOP_TIME - time);
  }
  velocity = _wallAnchor->Up() * _verticalMoveSpeed;
  // The anchor leads and the body follows: it moves along the wall first, and the motor is then
  // set beside it, so the distance to the wall cannot drift.
  _wallAnchor->Move(velocity * deltaTime);
  Motor().MoveTo(GetPlayerPositionUsingWallAnchor());
}

float PlayerStateWall::GetDesiredAnimatorSpeedParameter(float deltaTime) const {
  return stateMachine.groundedState.GetDesiredAnimatorSpeedParameter(deltaTime);
}

void PlayerStateWall::UpdateWallMaterialTypeIfNecessary(Object& wall) {
  if (currentWallObject.Get() == &wall) return;
  currentWallObject = wall;
  Sfx().SetMaterialType(MaterialTypeManager::GetMaterialType(&wall));
}

void PlayerStateWall::UpdateFrictionSound(bool isSliding) {
  // The old value is swapped out so that start and stop are sent once, on a change; in between
  // only the speed is passed on. Calling this with false while silent does nothing, which lets the
  // exit do so freely.
  const bool wasSliding = std::exchange(_isFrictionSoundLoopPlaying, isSliding);
  if (isSliding && wasSliding) {
    Sfx().UpdateFrictionSpeed(_verticalMoveSpeed);
  } else if (isSliding) {
    Sfx().StartFriction();
  } else if (wasSliding) {
    Sfx().StopFriction();
  }
}

void PlayerStateWall::UpdateAnimation() const {
  Anim().PlayAnimSmooth(IsRunningUp() ? "wall_run" : "wall_slide", 0.2f);
  Anim().SetAnimatorSpeedParameter(
      Clamp01(_verticalMoveSpeed / WALL_RUN_ANIMATION_CEILING_VELOCITY) +
      WALL_RUN_ANIMATION_VELOCITY_OFFSET);
  // Full sliding speed gives a cloud amount of 15, and the crawl at -0.5 gives 0.75.
  const float slide = IsRunningUp() ? 0 : std::abs(_verticalMoveSpeed) / MAX_VELOCITY;
  Anim().UpdateWallSlideClouds(slide * SLIDE_CLOUD_AMOUNT_FACTOR);
}

}  // namespace Qel
