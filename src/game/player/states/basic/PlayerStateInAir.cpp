/*
 * Moves the bear while it is off the ground and handles double jumps, jump pads and bounces.
 * UpdateState picks the way out, with water and climbing before landing, and landing before jumps,
 * attacks, ledges and walls. UpdateDesiredVelocity builds the velocity from gravity and input,
 * then lets the probes below and above the bear change it. The double jump and the attack are
 * spent in the air, and RestoreAirMoves gives them back on landing, on a jump pad or on a bounce.
 */
#include "game/player/states/basic/PlayerStateInAir.h"

#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/motor/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/GameLayers.h"
#include "game/core/QELUtils.h"
#include "game/core/helpers/VectorExtensions.h"
#include "game/creatures/npcs/NPC.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerSoundController.h"
#include "game/player/states/action/PlayerStateDive.h"
#include "game/player/states/action/PlayerStateStomp.h"
#include "game/player/states/basic/PlayerStateGrounded.h"
#include "game/player/states/traversal/PlayerStateLedgeGrab.h"
#include "game/player/states/traversal/PlayerStateWall.h"
#include "game/world/surfaces/BouncySurface.h"

namespace Qel {
namespace {

constexpr float JUMP_FORCE = PlayerStateGrounded::NORMAL_JUMP_FORCE;
constexpr float DOUBLE_JUMP_COOLDOWN = 0.03f;
constexpr float RISING_DOUBLE_JUMP_BONUS = 2;  // for a bear that already rises faster than it jumps
constexpr float AIR_DIVE_JUMP_FORCE = 0.4f * JUMP_FORCE;
constexpr float DIVE_JUMP_CARRY = 0.5f;  // share of a dive's speed that a jump out of it keeps
constexpr float JUMP_PAD_COOLDOWN = 0.2f;
constexpr float JUMP_PAD_LIFT = 0.2f;
constexpr float CINEMATIC_FALL_HEIGHT = 8;

constexpr float BOUNCE_VELOCITY_MULTIPLIER = 1.1f;
constexpr float MAX_BOUNCE_VELOCITY = 30;
constexpr float CHARACTER_BOUNCE_COOLDOWN = 0.1f;
constexpr float NPC_BOUNCE_START_TIME = 1;  // a bear that spawns on someone does not bounce
constexpr float SLIDE_OFF_SPEED = 10;

constexpr float NPC_BOUNCE_CHECK_DISTANCE = 0.1f;
constexpr float BOUNCY_SURFACE_CHECK_DISTANCE = 0.1f;
constexpr float CEILING_CHECK_DOWNWARD_OFFSET = 0.05f;
constexpr float CEILING_CHECK_DISTANCE = 0.2f;

struct BounceAnimation {
  const char* name;
  float duration;
};
constexpr std::array<BounceAnimation, 2> BOUNCE_ANIMATIONS{
    {{"small_bounce", 0.7f}, {"bounce_pose_laying", 1}}};

/// These, and the bounces, play on in the air.
constexpr std::string_view JUMP_ANIMATIONS[] = {
    "jump", "jump_pad", "double_jump", "dive_flip", "climb_jump", "climb_top", "wall_jump"};

}  // namespace

// True only for a fall: ApplyGravity stops at -40, where the sum is 0, while a rise at 40 would
// give 80.
bool PlayerStateInAir::IsTerminalSpeed(float verticalSpeed) {
  return QELUtils::IsNearZero(verticalSpeed + MAX_VERTCAL_SPEED);
}

void PlayerStateInAir::OnEnterState(State) {
  // Keeps a press right at takeoff from spending the double jump as well.
  _nextDoubleJumpTime = TickTime() + DOUBLE_JUMP_COOLDOWN;
  if (ShouldFallingAnimationPlay()) Anim().PlayAnimSmooth("falling", 0.1f);
  Sfx().StartFallingWind();
}

void PlayerStateInAir::OnExitState(State) { Sfx().StopFallingWind(); }

void PlayerStateInAir::UpdateState(float deltaTime) {
  UpdateFallingAnimation();
  Sfx().UpdateFallingWindSpeed(myPlayer.GetVerticalVelocity());

  if (TryStartSwimming() || TryStartClimbing()) return;
  // The downward speed matters: a bear that has just jumped may still count as grounded, and would
  // be put back on the ground at once.
  if (myPlayer.IsGrounded() && myPlayer.GetVerticalVelocity() < -FLOAT_EPSILON)
    return GoTo(State::Grounded);
  if (inputController.IsJumpInputPressed()) return Jump();
  if (TryAirMove(deltaTime)) return;
  if (stateMachine.wallSlideState.CanPlayerAttachToWall()) GoTo(State::WallSlide);
  LookForBouncySurface();
}

// The order decides which move wins. A held attack becomes a stomp and a released one a dive, and
// the ledge is probed only if neither of them applies.
bool PlayerStateInAir::TryAirMove(float deltaTime) {
  if (inputController.IsAttackInputHeld() && stateMachine.stompState.CanPlayerStomp()) {
    GoTo(State::Stomp);
  } else if (inputController.IsAttackInputReleased() && stateMachine.diveState.CanPlayerDive()) {
    GoTo(State::Dive);
  } else if (stateMachine.ledgeGrabState.TryLedgeGrab(deltaTime, false)) {
    GoTo(State::LedgeGrab);
  } else {
    return false;
  }
  return true;
}

void PlayerStateInAir::UpdateDesiredVelocity(Vec3& velocity, float deltaTime) {
  // Each step of 0.02 s takes 0.5 off this speed, until ApplyGravity holds it at -40.
  float verticalSpeed = myPlayer.GetVerticalVelocity();
  // The step that leaves the ground is free of gravity.
  if (myPlayer.IsGrounded() || myPlayer.GetTimeSinceGroundLeft() > FLOAT_EPSILON)
    verticalSpeed = ApplyGravity(verticalSpeed, deltaTime);
  const Vec3 steered =
      ToFlatVector3XZ(myPlayer.GetSmoothedMoveDirection()) * PlayerStateGrounded::GROUND_MOVE_SPEED;
  // The horizontal part follows the input directly. Speed carried over from a platform, a dive or
  // ice is not in here but in the additional force.
  velocity = WithY(steered, verticalSpeed);
  ScanUnstableGroundBellowPlayer(velocity);
  // Without this the bear would hang under the ceiling until gravity had used up the rest of its
  // rise. It comes last, so that it has the final word on the vertical speed.
  if (DoesPlayerHitCeiling()) velocity.y = 0;
}

bool PlayerStateInAir::ShouldFallingAnimationPlay() const {
  const std::string& playing = Anim().GetState();
  return IndexOf(JUMP_ANIMATIONS, playing) < 0 &&
         std::ranges::none_of(BOUNCE_ANIMATIONS,
                              [&](const auto& bounce) { return playing == bounce.name; });
}

void PlayerStateInAir::UpdateFallingAnimation() const {
  if (!ShouldFallingAnimationPlay()) return;
  // Both conditions are needed, so the cinematic clip gives way to the plain one near the ground.
  // From rest, reaching 40 takes 1.6 seconds and a drop of about 32.
  if (IsTerminalSpeed(myPlayer.GetVerticalVelocity()) &&
      myPlayer.GetGroundDistance() > CINEMATIC_FALL_HEIGHT) {
    Anim().PlayAnimSmooth("cinematic_falling", 0.1f);
  } else {
    Anim().PlayAnimSmooth("falling", 0.2f);
  }
}

// Jumps

void PlayerStateInAir::RestoreAirMoves() {
  _canDoubleJump = true;
  Attack().canAttack = true;
}

void PlayerStateInAir::Jump() {
  // A bear that has just walked off an edge still gets the full ground jump, with its double jump
  // unspent. The check on vertical speed shuts out one that left the ground by jumping, since it
  // is still rising.
  if (myPlayer.GetTimeSinceGroundLeft() <= PlayerControllerBase::COYOTE_TIMER &&
      myPlayer.GetVerticalVelocity() <= FLOAT_EPSILON) {
    stateMachine.groundedState.DoNormalJump();
    _nextDoubleJumpTime = TickTime() + DOUBLE_JUMP_COOLDOWN;
  } else if (CanDoubleJump()) {
    DoDoubleJump();
  }
}

void PlayerStateInAir::DoDoubleJump() { DoDoubleJump(JUMP_FORCE); }

void PlayerStateInAir::DoDoubleJump(float verticalForce) {
  const float rising = myPlayer.GetVerticalVelocity();
  // The jump never slows a rise. With a force of 10.355, a bear rising at 5 or falling at 20 ends
  // up at 10.355, while one rising at 12 goes to 14.
  myPlayer.SetVerticalVelocity(rising < verticalForce ? verticalForce
                                                      : rising + RISING_DOUBLE_JUMP_BONUS);
  _canDoubleJump = false;
  // It can turn on the spot.
  myPlayer.OverrideSmoothedMoveDirection(myPlayer.GetCameraRelativeInput());
  Anim().PlayAnimWithTransition("double_jump", "falling", 0.6f, 0.1f, 0.3f);
  Anim().PlayJumpParticles(PlayerStateGrounded::JUMP_PARTICLES_OFFSET, NO_ROTATION);
  Sfx().PlayDoubleJumpSound();
}

// Does not ask CanDoubleJump, so the caller decides whether the jump is allowed. Out of the air it
// has a force of just 4.142, though a bear already rising at 6 still gets 8.
void PlayerStateInAir::DoDiveDoubleJump(bool jumpingFromGround) {
  myPlayer.SetAdditionalForce(Horizontal(myPlayer.GetCurrentVelocity()) * DIVE_JUMP_CARRY);
  DoDoubleJump(jumpingFromGround ? JUMP_FORCE : AIR_DIVE_JUMP_FORCE);
}

bool PlayerStateInAir::CanUseJumpPad() const {
  // The last use starts at minus infinity, so the first pad works at once.
  return TickTime() - _lastJumpPadUseTime > JUMP_PAD_COOLDOWN;
}

void PlayerStateInAir::OnJumpPad(Vec3 jumpPadDirection) {
  _lastJumpPadUseTime = TickTime();
  RestoreAirMoves();
  // A bear still parented to something would go on moving with it, so it is detached before the
  // launch.
  if (myPlayer.GetObject().Parent()) myPlayer.GetObject().SetParent(nullptr);
  // Raises the bear clear of the pad before the force acts.
  myPlayer.SetPosition(myPlayer.GetMotorPosition() + VEC_UP * JUMP_PAD_LIFT);
  myPlayer.SetAdditionalForce(jumpPadDirection);
  Anim().PlayAnimWithTransition("jump_pad", "falling", 1.4f, 0.2f, 0.3f);
}

// Bounces

void PlayerStateInAir::Rebound() {
  // Each bounce returns a tenth more than the fall brought: -20 becomes 22. From about 27.3 on,
  // the cap of 30 applies, so repeated bounces cannot grow without end.
  myPlayer.SetVerticalVelocity(std::min(
      std::abs(myPlayer.GetVerticalVelocity()) * BOUNCE_VELOCITY_MULTIPLIER, MAX_BOUNCE_VELOCITY));
  _canDoubleJump = true;
}

void PlayerStateInAir::OnPlayerBounceOnSurface() {
  // Rebound alone returns just the double jump; the call after it adds the attack.
  Rebound();
  RestoreAirMoves();
  const BounceAnimation& pose = myPlayer.Chance().Pick(BOUNCE_ANIMATIONS);
  Anim().PlayAnimWithTransition(pose.name, "falling", pose.duration, 0, 0.2f);
}

void PlayerStateInAir::DoBounceOnCharacter(float bounceFactor) {
  // The probe can find the same character again in the next steps, and this keeps that from
  // counting as a new bounce. As the difference is absolute, a clock set back does not block
  // bounces until it catches up.
  if (std::abs(TickTime() - _lastCharacterBounceTime) < CHARACTER_BOUNCE_COOLDOWN) return;
  _lastCharacterBounceTime = TickTime();
  RestoreAirMoves();
  myPlayer.SetVerticalVelocity(bounceFactor * JUMP_FORCE);
  if (myPlayer.IsStomping()) stateMachine.stompState.OnStompImpact();
  stateMachine.GoToNextAppropriateState();
  // The clip follows the change of state, because the state entered may start a clip of its own,
  // which would otherwise replace the bounce.
  Anim().CancelTransition();
  Anim().PlayAnimWithTransition("small_bounce", "auto", 0.7f, 0, 0.1f);
  Sfx().PlayBounceOnEntity();
}

// Probes

bool PlayerStateInAir::DoesPlayerHitCeiling() const {
  if (myPlayer.GetVerticalVelocity() <= FLOAT_EPSILON) return false;
  // The ray starts 0.05 below the top of the bear, so a ceiling that already touches the head is
  // not missed, and it ends 0.15 above it.
  const Vec3 crown =
      Motor().Position() + VEC_UP * (Motor().Height() - CEILING_CHECK_DOWNWARD_OFFSET);
  return Physics::Raycast(crown, VEC_UP, CEILING_CHECK_DISTANCE, myPlayer.GetGroundLayers())
      .has_value();
}

void PlayerStateInAir::ScanUnstableGroundBellowPlayer(Vec3& currentVelocity) {
  if (myPlayer.GetVerticalVelocity() > -FLOAT_EPSILON) return;
  const float radius = Motor().Radius();
  // The sphere is 0.02 slimmer than the bear, so walls right beside it are not taken for something
  // underfoot. Its lowest point reaches 0.08 below the feet. The mask leaves only what the bear
  // collides with but cannot stand on.
  const auto hit = Physics::SphereCast(Motor().Position() + VEC_UP * radius, radius - 0.02f,
                                       VEC_DOWN, NPC_BOUNCE_CHECK_DISTANCE,
                                       Motor().collidableLayers & ~Motor().stableGroundLayers);
  if (!hit) return;

  const Object& underfoot = hit->collider->GetObject();
  if (auto* npc = underfoot.HasTag("NPC") ? underfoot.Get<NPC>() : nullptr) {
    if (Time::SinceLoad() < NPC_BOUNCE_START_TIME) return;
    npc->OnPlayerBounce(myPlayer.IsStomping());
    DoBounceOnCharacter(npc->bounceFactor);
  } else if (auto* bear =
                 underfoot.HasTag("Player") ? underfoot.Get<PlayerBearController>() : nullptr) {
    bear->OnOtherPlayerBounced(myPlayer.IsStomping());
    DoBounceOnCharacter(1);
  } else {
    // The push grows with the steepness: a normal of (0.6, 0.8, 0) gives 6 sideways, and a level
    // top gives none.
    currentVelocity += Horizontal(hit->normal) * SLIDE_OFF_SPEED;
  }
}

void PlayerStateInAir::LookForBouncySurface() const {
  // The probe is needed just while the bouncy layer is no ground for the bear.
  if (myPlayer.CanWalkOnLayer(LAYER_BOUNCY)) return;
  const float radius = Motor().Radius();
  // Starting a radius above the feet lets the ray find a surface level with them; it ends 0.1
  // below.
  const auto hit =
      Physics::Raycast(Motor().Position() + VEC_UP * radius, VEC_DOWN,
                       radius + BOUNCY_SURFACE_CHECK_DISTANCE, LayerMask::Of({LAYER_BOUNCY}));
  if (auto* surface = hit ? hit->collider->Get<BouncySurface>() : nullptr)
    surface->BouncePlayer(myPlayer);
}

}  // namespace Qel
