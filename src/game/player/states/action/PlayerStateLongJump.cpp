/*
 * Turns a jump pressed around an attack into a launch along the bear's facing. CanEnterState
 * accepts it only from the attack state, and only with the right presses, enough movement and room
 * ahead; a refusal leaves PlayerStateAttack to do a normal jump. In flight it borrows falling and
 * bouncing from the in-air state and the wall check from the knock state. Water, ground or a
 * bounce takes it on to another state.
 */
#include "game/player/states/action/PlayerStateLongJump.h"

#include "game/player/PlayerAttackController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerSoundController.h"
#include "game/player/states/basic/PlayerStateGrounded.h"
#include "game/player/states/basic/PlayerStateInAir.h"
#include "game/player/states/hurt/PlayerStateKnock.h"

namespace Qel {
namespace {

constexpr Vec3 LONG_JUMP_FORCE{0, 11.3905f, 14.4f};  // in the bear's frame
constexpr float COMMITMENT = 0.5f;                   // seconds in which it cannot be braked
constexpr float LONG_JUMP_ROTATION_SPEED = 40;
constexpr float MIN_MOVE_INPUT_TO_START_LONG_JUMP = 0.5f;  // squared
constexpr float ROOM_TO_START = 0.7f;
constexpr float KNOCK_DISTANCE = 0.1f;

}  // namespace

bool PlayerStateLongJump::CanEnterState(State previousState) const {
  return previousState == State::Attack &&
         (DoDirectInputIndicateAttemptedLongJump() || DoBufferInputIndicateAttemptedLongJump()) &&
         SqrLength(myPlayer.GetSmoothedMoveDirection()) > MIN_MOVE_INPUT_TO_START_LONG_JUMP &&
         IsClearAhead(ROOM_TO_START);
}

bool PlayerStateLongJump::DoDirectInputIndicateAttemptedLongJump() const {
  return Attack().isAttacking && inputController.IsJumpInputPressed();
}

bool PlayerStateLongJump::DoBufferInputIndicateAttemptedLongJump() const {
  const float sinceAttack = inputController.GetTimeSinceLastAttackPress();
  // The jump has to come with or after the attack: attack 0.1 seconds ago and jump 0.05 ago passes
  // this test, while attack 0.1 ago and jump 0.2 ago does not.
  return sinceAttack <= PlayerInputController::INPUT_BUFFER_DURATION &&
         sinceAttack >= inputController.GetTimeSinceLastJumpPress();
}

void PlayerStateLongJump::OnEnterState(State) {
  myPlayer.SetAdditionalForce(myPlayer.GetObject().Rotation() * LONG_JUMP_FORCE, COMMITMENT);
  myPlayer.SetRotationSpeed(LONG_JUMP_ROTATION_SPEED);
  Attack().SetHitting(false);
  // While this stays false, neither a dive nor a stomp can start from the air.
  Attack().canAttack = false;
  stateMachine.inAirState.AllowDoubleJump(false);
  Anim().PlayAnimSmooth("long_jump", 0.2f);
  Anim().PlayJumpParticles(PlayerStateGrounded::JUMP_PARTICLES_OFFSET, NO_ROTATION);
  Sfx().PlayLongJumpSound();
}

void PlayerStateLongJump::OnExitState(State) {
  myPlayer.SetRotationSpeed(PlayerBearController::BASE_ROTATION_SPEED);
}

void PlayerStateLongJump::UpdateState(float) {
  if (TryStartSwimming()) return;
  if (myPlayer.IsGrounded()) return GoTo(State::Grounded);
  stateMachine.knockState.StopAtWall(KNOCK_DISTANCE);
  stateMachine.inAirState.LookForBouncySurface();
}

void PlayerStateLongJump::UpdateDesiredVelocity(Vec3& velocity, float deltaTime) {
  stateMachine.inAirState.UpdateDesiredVelocity(velocity, deltaTime);
}

void PlayerStateLongJump::OnPlayerBounceOnSurface() {
  // The in-air state handles the bounce first; GoTo then leaves through OnExitState, which gives
  // back the normal rotation speed.
  stateMachine.inAirState.OnPlayerBounceOnSurface();
  GoTo(State::InAir);
}

}  // namespace Qel
