/*
 * Drives the bear while it has ground underfoot. UpdateState tries the ways out in a fixed order
 * (swimming, climbing, air, quicksand, attack, jump), and a tick that stays or jumps goes on to
 * the idle clock. UpdateDesiredVelocity turns the smoothed input into speed, with ice and honey
 * changing the result. The platform remembered at the end of UpdateState is what OnExitState later
 * reads to hand its motion on as an additional force.
 */
#include "game/player/states/basic/PlayerStateGrounded.h"

#include "engine/base/Random.h"
#include "engine/motor/CharacterMotor.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/helpers/VectorExtensions.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/studio/StudioManager.h"
#include "game/online/lobby/LobbyManager.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerSoundController.h"
#include "game/player/states/basic/PlayerStateInAir.h"
#include "game/player/states/traversal/PlayerStateWall.h"

namespace Qel {
namespace {

constexpr float MIN_SPEED_FOR_LANDING_ANIMATION = 2;
constexpr float ICE_SLOPE_PULL = 0.08f;
constexpr float ICE_JUMP_CARRY = 0.5f;  // share of the speed that a jump off ice keeps
constexpr float MAX_NOTICED_HONEY_FACTOR = 0.95f;

// Seconds of standing still
constexpr float FIRST_IDLE_EMOTE_OFFSET = 2;
constexpr float MIN_IDLE_EMOTE_DELAY = 4;
constexpr float MAX_IDLE_EMOTE_DELAY = 6;
constexpr float SLEEP_ANIMATION_DELAY = 30;

constexpr int IDLE_EMOTE_COUNT = 2;

float RandomIdleEmoteDelay(RandomStream& chance) {
  return chance.Range(MIN_IDLE_EMOTE_DELAY, MAX_IDLE_EMOTE_DELAY);
}
int GetRandomIdleAnimationId(RandomStream& chance) { return 1 + chance.Range(0, IDLE_EMOTE_COUNT); }

// Checked for sleep only: a bear on show still plays its idle emotes but does not nod off.
bool IsOnShow() {
  return StudioManager::isRunning || CinematicManager::IsCinematicRunning() ||
         LobbyManager::IsInLobby();
}

}  // namespace

// The air moves come back before the check for a buffered attack, so that attack finds canAttack
// already set. When it goes off, the arrival clip and the resets below are skipped.
void PlayerStateGrounded::OnEnterState(State previousState) {
  stateMachine.inAirState.RestoreAirMoves();
  if (previousState != State::Vehicle) myPlayer.SetAdditionalForce(VEC_ZERO);
  if (inputController.IsAttackInputBuffered()) return GoTo(State::Attack);

  stateMachine.wallSlideState.ResetLastWallJumpDirection();
  PlayArrival();
  ResetIdleAnimationTimers();
  _latestRigidbodyParent = nullptr;
  _pose.ResetLean();
}

// Relies on the vertical speed still being that of the fall, as UpdateState sets it to zero
// afterwards. A touchdown at -1.5 only blends to "auto", one at -10 plays "landing", and one at
// -40 gets the cinematic version.
void PlayerStateGrounded::PlayArrival() {
  const float verticalSpeed = myPlayer.GetVerticalVelocity();
  if (!myPlayer.DidLandThisTick() || verticalSpeed >= -MIN_SPEED_FOR_LANDING_ANIMATION) {
    return Anim().PlayAnimSmooth("auto", 0.2f);
  }
  if (PlayerStateInAir::IsTerminalSpeed(verticalSpeed)) {
    Anim().PlayAnimWithTransition("cinematic_landing", "auto", 1.4f, 0.1f, 0.1f);
    Anim().PlayStompImpactParticles(JUMP_PARTICLES_OFFSET);
  } else {
    Anim().PlayAnimWithTransition("landing", "auto", 0.2f, 0.1f, 0.2f);
    Anim().PlayJumpParticles(JUMP_PARTICLES_OFFSET, NO_ROTATION);
  }
  Sfx().PlayImpactOnGround(verticalSpeed);
}

void PlayerStateGrounded::OnExitState(State) {
  ResetIdleAnimationTimers();
  _pose.ResetLean();
  // Any turn the cosmetics object has is undone, so the next state does not start with a tilted
  // body.
  myPlayer.cosmeticsController->GetObject().SetLocalRotation(NO_ROTATION);
  // Whoever leaves a platform takes its motion along.
  if (const Rigidbody* platform = std::exchange(_latestRigidbodyParent, nullptr)) {
    myPlayer.SetAdditionalForce(myPlayer.GetParentVelocity(platform));
  }
}

void PlayerStateGrounded::UpdateState(float deltaTime) {
  if (TryStartSwimming() || TryStartClimbing()) return;
  if (!myPlayer.IsGrounded()) return GoTo(State::InAir);
  if (myPlayer.IsWalkingInQuicksand()) return GoTo(State::Quicksand);
  if (inputController.IsAttackInputPressed()) return GoTo(State::Attack);

  if (inputController.IsJumpInputPressedOrBuffered()) {
    DoNormalJump();
    GoTo(State::InAir);
  } else {
    // Held at zero on the ground, so that walking off an edge starts the fall from rest.
    myPlayer.SetVerticalVelocity(0);
  }
  UpdateIdleAnimation(deltaTime);
  _latestRigidbodyParent = Motor().AttachedBody();
}

void PlayerStateGrounded::DoNormalJump() {
  if (myPlayer.IsPlayerOnMovingPlatform()) {
    const Vec3 carried = myPlayer.GetParentVelocity();
    // The platform's motion and the jump go into one force. A platform rising at 3 gives 13.355
    // upward, while one sinking at 3 counts as 0 and leaves the plain 10.355.
    myPlayer.SetAdditionalForce(WithY(carried, std::max(carried.y, 0.0f) + NORMAL_JUMP_FORCE));
    // With no platform remembered, OnExitState leaves this force alone instead of replacing it
    // with the platform's bare velocity.
    _latestRigidbodyParent = nullptr;
  } else {
    myPlayer.SetVerticalVelocity(NORMAL_JUMP_FORCE);
  }
  Anim().PlayAnimSmooth("jump", 0.2f);
  Anim().PlayJumpParticles(JUMP_PARTICLES_OFFSET, NO_ROTATION);
  Sfx().PlayJumpSound();
  if (myPlayer.IsOnIce())
    myPlayer.SetAdditionalForce(Horizontal(myPlayer.GetCurrentVelocity()) * ICE_JUMP_CARRY);
}

void PlayerStateGrounded::UpdateDesiredVelocity(Vec3& velocity, float deltaTime) {
  const Vec3 steered = ToFlatVector3XZ(myPlayer.GetSmoothedMoveDirection()) * GROUND_MOVE_SPEED;
  if (myPlayer.IsOnIce()) {
    // Builds on the velocity passed in, so the bear keeps sliding: a step of 0.02 s moves it just
    // 2 percent of the way towards the steered velocity.
    velocity = Lerp(velocity, steered, deltaTime) + myPlayer.GetSlopeDirection() * ICE_SLOPE_PULL;
  } else {
    velocity = steered;
  }
  const float honeyFactor = myPlayer.GetHoneySpeedFactor();
  if (honeyFactor < MAX_NOTICED_HONEY_FACTOR) velocity *= honeyFactor;
}

// The legs keep pace with the ground actually covered, except on ice, where they spin.
float PlayerStateGrounded::GetDesiredAnimatorSpeedParameter(float deltaTime) const {
  const float effort = Length(myPlayer.GetSmoothedMoveDirection());
  if (myPlayer.IsOnIce()) return effort;
  // The platform's own motion is taken out, so a bear riding along reads as still. At full input,
  // covering 4.5 a second gives 4.5 / 9 = 0.5, and pushing against a wall gives 0.
  const Vec3 ownVelocity = myPlayer.GetDeltaPosition() / deltaTime - myPlayer.GetParentVelocity();
  return std::min(effort, Clamp01(Length(ownVelocity) / GROUND_MOVE_SPEED));
}

// Idling

void PlayerStateGrounded::UpdateIdleAnimation(float deltaTime) {
  const bool isMoving = myPlayer.IsMoving();
  // The exchange stores the new value and yields the old one, so this block runs only when moving
  // starts or stops. Both restart the timers, which also ends sleep.
  if (std::exchange(_wasMovingLastTick, isMoving) != isMoving) {
    ResetIdleAnimationTimers();
    if (isMoving) Anim().PlayAnimSmooth("auto", 0.2f);
  }
  if (!isMoving) HandleIdleUpdate(deltaTime);
}

void PlayerStateGrounded::HandleIdleUpdate(float deltaTime) {
  // The clock runs on even while the checks below hold everything back, so an emote can be due as
  // soon as a grab ends.
  _idleDuration += deltaTime;
  if (_isSleeping || Anim().GetState() == "enter_arcade" || myPlayer.IsGrabbingObject()) return;

  if (_idleDuration > _nextIdleEmoteTime) {
    if (myPlayer.IsLocalPlayer() && !Anim().IsPlayingEmote())
      Anim().PlayIdleAnimation(GetRandomIdleAnimationId(myPlayer.Chance()));
    // Moved on even if no emote was played, so the next try is 4 to 6 seconds away: from 7 it
    // falls between 11 and 13.
    _nextIdleEmoteTime = _idleDuration + RandomIdleEmoteDelay(myPlayer.Chance());
  }
  if (_idleDuration > SLEEP_ANIMATION_DELAY && !IsOnShow()) StartSleeping();
}

void PlayerStateGrounded::ResetIdleAnimationTimers() {
  _idleDuration = 0;
  // The first emote comes 6 to 8 seconds after the reset.
  _nextIdleEmoteTime = RandomIdleEmoteDelay(myPlayer.Chance()) + FIRST_IDLE_EMOTE_OFFSET;
  if (_isSleeping) StopSleeping();
}

void PlayerStateGrounded::StartSleeping() {
  // The flag stays false here, so HandleIdleUpdate tries again on its next run.
  if (!Anim().canUseIdleAnimTransitions) return;
  Anim().PlayAnimWithTransition("player_sleep_start", "player_sleep", 2.95f, 0.2f, 0.05f);
  _isSleeping = true;
  myPlayer.OnSleepStart.Raise();
}

// Starts no clip of its own; for a bear that begins to move, UpdateIdleAnimation blends to "auto".
void PlayerStateGrounded::StopSleeping() {
  _isSleeping = false;
  myPlayer.OnSleepEnd.Raise();
}

}  // namespace Qel
