/*
 * Keeps the bear afloat by steering the height of one point of its body, the swimming center,
 * toward the water surface. Entering checks the water first, then either passes a deep arrival on
 * to SwimUnderwater or softens the fall and starts the float. From then on UpdateState decides
 * about leaving, while UpdateDesiredVelocity runs the spring and sets _hasSurfaced, which jumping
 * and ripples wait for. The water pointer, swim clock and current kept here also serve the
 * underwater state, so both share one swim.
 */
#include "game/player/states/traversal/PlayerStateSwimSurface.h"

#include "engine/motor/CharacterMotor.h"
#include "game/core/QELUtils.h"
#include "game/core/helpers/VectorExtensions.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerSoundController.h"
#include "game/player/states/basic/PlayerStateGrounded.h"
#include "game/player/states/basic/PlayerStateInAir.h"
#include "game/player/states/traversal/PlayerStateWall.h"
#include "game/world/water/WaterController.h"

namespace Qel {
namespace {

constexpr Vec3 SWIMMING_POSITION_OFFSET{0, 0.925f, 0};  // from the feet to the waterline
constexpr Vec3 WATER_BOUNDS_OFFSET{0, -0.2f, 0};        // and on to the point that must be wet

// Falling in. The water absorbs a gentle fall, and most of a hard one.
constexpr float MIN_VERTICAL_VELOCITY = -5;
constexpr float MAX_VERTICAL_VELOCITY = -30;
constexpr float VERTICAL_VELOCITY_ENTER_FACTOR = 0.75f;
constexpr float FORCE_ENTER_FACTOR = 0.5f;
constexpr float UNDERWATER_ENTRANCE_THRESHOLD = 1.65f;
constexpr float MIN_VELOCITY_FOR_SPLASH = -10;

constexpr float FLOAT_SPRING_FORCE = 10;
constexpr float FLOAT_SPRING_DAMPEN = 5;
constexpr float FIXED_FLOAT_FORCE = 5;  // until it has surfaced
constexpr float WATER_DRAG = 4;         // on the additional force
constexpr float SWIM_DOWN_FORCE = -1;
constexpr float CARRY_OUT_DURATION = 0.3f;

constexpr float PARTICLE_SURFACE_OFFSET = 0.05f;
constexpr float WAKE_INTERVAL = 0.1f;
constexpr float RESTING_RIPPLE_INTERVAL = 0.5f;
constexpr float MIN_PLAYBACK_SPEED = 0.4f;

}  // namespace

void PlayerStateSwimSurface::SetWater(WaterController* water) { waterController = water; }

Vec3 PlayerStateSwimSurface::GetSwimmingCenterPosition() const {
  return Motor().Position() + SWIMMING_POSITION_OFFSET;
}

bool PlayerStateSwimSurface::IsInSwimmableBounds() const {
  return waterController && waterController->IsPositionInWaterBounds(GetSwimmingCenterPosition() +
                                                                     WATER_BOUNDS_OFFSET);
}

float PlayerStateSwimSurface::GetPlayerHeightRelativeToSurface() const {
  // Positive above the waterline. Without water it reads as 0, so the spring has nothing to pull
  // against and only the damping remains.
  return waterController ? GetSwimmingCenterPosition().y - waterController->GetSurfaceHeight() : 0;
}

void PlayerStateSwimSurface::MovePlayerToSurface(float surfaceOffset) {
  if (!waterController) return;
  const float centerHeight = waterController->GetSurfaceHeight() + surfaceOffset;
  // The height given is that of the swimming center, so the offset is taken off again to place the
  // feet. With an offset of 0 the feet end up 0.925 below the surface.
  myPlayer.SetPosition(WithY(Motor().Position(), centerHeight) - SWIMMING_POSITION_OFFSET);
}

bool PlayerStateSwimSurface::ShouldBePlacedUnderwater(State previousState) const {
  // Measured from the feet at the last position, which for a floating bear are 0.925 deep; beyond
  // 1.65 the bear arrived well under. Coming from SwimUnderwater is exempt, or surfacing could
  // send it straight back down. The water pointer is used unchecked, so the bounds test has to
  // come first.
  const float depth = waterController->GetSurfaceHeight() - myPlayer.GetLastPosition().y;
  return depth > UNDERWATER_ENTRANCE_THRESHOLD && previousState != State::SwimUnderwater;
}

void PlayerStateSwimSurface::MarkSwimStartTime() {
  _swimStartTime = TickTime();
  _waterFlowForce = {0, 0};
}

Vec3 PlayerStateSwimSurface::GetWaterForce() {
  // Half a second into the swim gives half the current. The result is kept in a field, so once the
  // water is gone the last known push can still carry the bear out.
  if (waterController) _waterFlowForce = waterController->swimMovement * Clamp01(GetSwimDuration());
  return ToFlatVector3XZ(_waterFlowForce);
}

void PlayerStateSwimSurface::CarryOutWithCurrent(Vec3 lift) {
  const Vec3 push = GetWaterForce();
  // Still water gives no push, and then the lift is dropped as well.
  if (!QELUtils::IsNearZero(push)) myPlayer.SetAdditionalForce(push + lift, CARRY_OUT_DURATION);
}

void PlayerStateSwimSurface::OnEnterState(State previousState) {
  if (!IsInSwimmableBounds()) return stateMachine.GoToNextAppropriateState();
  // Set before the possible move under water, because that state does not restart the clock when
  // it is entered from here. Coming up from below also keeps the clock, so the current does not
  // fade in again.
  if (previousState != State::SwimUnderwater) MarkSwimStartTime();
  if (ShouldBePlacedUnderwater(previousState)) return GoTo(State::SwimUnderwater);

  // Anything slower than a fall of 5, rising included, counts as 5 and so ends up as 0 below. A
  // fall of 15 leaves -7.5, and one of 30 or more leaves -18.75.
  const float fall =
      Clamp(myPlayer.GetVerticalVelocity(), MAX_VERTICAL_VELOCITY, MIN_VERTICAL_VELOCITY);
  const float verticalSpeed = (fall - MIN_VERTICAL_VELOCITY) * VERTICAL_VELOCITY_ENTER_FACTOR;
  myPlayer.SetVerticalVelocity(verticalSpeed);
  myPlayer.SetAdditionalForce(ToFlatVector3XZ(myPlayer.GetAdditionalForce() * FORCE_ENTER_FACTOR));
  Motor().ForceUnground();

  _hasSurfaced = false;
  // Zero lets the first ripple appear as soon as the bear has surfaced, without waiting out an
  // interval left from an earlier swim.
  _nextWaveTime = 0;
  stateMachine.wallSlideState.ResetLastWallJumpDirection();
  Attack().canAttack = true;
  Anim().PlayAnimSmooth("swim", 0.1f);
  Splash(verticalSpeed);
}

float PlayerStateSwimSurface::GetParticleHeight() const {
  return waterController->GetSurfaceHeight() + PARTICLE_SURFACE_OFFSET;
}

void PlayerStateSwimSurface::Splash(float verticalSpeed) const {
  // Compared with the speed after softening, so the big splash takes a fall faster than about
  // 18.3.
  if (verticalSpeed < MIN_VELOCITY_FOR_SPLASH) {
    Anim().PlayWaterSplashParticles(GetParticleHeight());
  } else {
    Anim().PlayWaterMovementParticles(GetParticleHeight());
  }
  // Softened speeds run from 0 to -18.75, so the value passed stays between 0 and 0.625.
  Sfx().PostWaterSplash(std::abs(verticalSpeed / MAX_VERTICAL_VELOCITY));
}

void PlayerStateSwimSurface::OnExitState(State nextState) {
  Anim().SetAnimatorPlaybackSpeed(1);
  if (nextState != State::SwimUnderwater) CarryOutWithCurrent(VEC_ZERO);
}

void PlayerStateSwimSurface::UpdateState(float) {
  if (IsInSwimmableBounds()) {
    // Ground under shallow but swimmable water must not hold the bear, or the spring could not
    // lift it.
    if (myPlayer.IsGrounded()) Motor().ForceUnground();
    if (_hasSurfaced && inputController.IsJumpInputPressedOrBuffered()) return JumpOut();
  } else if (myPlayer.IsGrounded()) {
    return GoTo(State::Grounded);
  }
  if (inputController.IsAttackInputPressed()) DiveUnder();
  if (!waterController || !waterController->IsPlayerInTrigger(&myPlayer)) return GoTo(State::InAir);
  UpdateRipples();
}

void PlayerStateSwimSurface::JumpOut() {
  myPlayer.SetVerticalVelocity(PlayerStateGrounded::NORMAL_JUMP_FORCE);
  stateMachine.inAirState.AllowDoubleJump(true);
  Anim().PlayAnimSmooth("jump", 0.1f);
  // Puts the center 0.2 above the surface, which brings the point tested for swimmable water up to
  // exactly the waterline.
  MovePlayerToSurface(-WATER_BOUNDS_OFFSET.y);
  GoTo(State::InAir);
}

void PlayerStateSwimSurface::DiveUnder() {
  myPlayer.SetVerticalVelocity(SWIM_DOWN_FORCE);
  // Only a bear that floats higher than 0.2 below the surface is moved. Its feet then hang 1.125
  // deep, past the depth of 1 at which the underwater state would let it surface again.
  if (GetPlayerHeightRelativeToSurface() > WATER_BOUNDS_OFFSET.y) {
    MovePlayerToSurface(WATER_BOUNDS_OFFSET.y);
  }
  GoTo(State::SwimUnderwater);
}

void PlayerStateSwimSurface::UpdateRipples() {
  if (!_hasSurfaced || TickTime() <= _nextWaveTime) return;
  const bool isPaddling = SqrLength(myPlayer.GetSmoothedMoveDirection()) > 0.5f;
  _nextWaveTime = TickTime() + (isPaddling ? WAKE_INTERVAL : RESTING_RIPPLE_INTERVAL);
  Anim().PlayWaterMovementParticles(GetParticleHeight());
}

void PlayerStateSwimSurface::UpdateDesiredVelocity(Vec3& velocity, float deltaTime) {
  const float height = GetPlayerHeightRelativeToSurface();
  // A bear at rest 0.5 too low gets +5 from the spring, and 5 more until it has surfaced. That
  // extra force moves the point of balance to 0.5 above the waterline, so the bear crosses the
  // line while rising and sets the flag. Without it, the bear could settle toward the line and not
  // be counted as surfaced.
  float acceleration = -height * FLOAT_SPRING_FORCE - velocity.y * FLOAT_SPRING_DAMPEN;
  if (!_hasSurfaced) {
    _hasSurfaced = height >= 0 && velocity.y > 0;
    acceleration += FIXED_FLOAT_FORCE;
  }
  // Sideways speed is built anew from stick and current in each step; only the vertical part
  // carries over, as the spring needs it.
  velocity = ToFlatVector3XZ(myPlayer.GetSmoothedMoveDirection()) * SWIM_SPEED +
             VEC_UP * (velocity.y + acceleration * deltaTime) + GetWaterForce();
}

void PlayerStateSwimSurface::UpdateAdditionalForce(Vec2& force, Vec3& velocity, float deltaTime) {
  PlayerStateBase::UpdateAdditionalForce(force, velocity, deltaTime);
  // Drag takes the same 4 per second from a weak force as from a strong one, on top of what the
  // base class does.
  force -= Normalized(force) * (WATER_DRAG * deltaTime);
}

void PlayerStateSwimSurface::OnAnimationUpdate() {
  if (Anim().GetState() != "swim") return;
  // Standing still plays at 0.4 and an animation speed of 1 at full rate. Higher values go on past
  // 1, since the blend is not clamped.
  Anim().SetAnimatorPlaybackSpeed(LerpUnclamped(MIN_PLAYBACK_SPEED, 1, Anim().GetAnimSpeed()));
}

}  // namespace Qel
