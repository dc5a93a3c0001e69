/*
 * Runs one timed swing as a routine while the bear keeps the grounded state's movement and
 * animator speed. Entering starts the routine, which turns the hitbox on after a delay and at its
 * end picks the next state; swimming, leaving the ground or jumping ends it sooner. Leaving goes
 * through OnExitState, which stops the routine and turns hitting off, so a swing that is cut short
 * cannot go on striking.
 */
#include "game/player/states/action/PlayerStateAttack.h"

#include "game/player/PlayerAttackController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerSoundController.h"
#include "game/player/states/basic/PlayerStateGrounded.h"

namespace Qel {
namespace {

constexpr float ROTATION_SPEED_FACTOR = 0.8f;
constexpr float ATTACK_START_DELAY = 0.15f;
constexpr float ATTACK_DURATION = 0.3f;

}  // namespace

void PlayerStateAttack::OnEnterState(State) {
  CancelAttack();
  _attackRoutine = myPlayer.StartRoutine(Swing());
  myPlayer.SetRotationSpeed(ROTATION_SPEED_FACTOR * PlayerBearController::BASE_ROTATION_SPEED);
}

void PlayerStateAttack::OnExitState(State) {
  CancelAttack();
  myPlayer.SetRotationSpeed(PlayerBearController::BASE_ROTATION_SPEED);
}

void PlayerStateAttack::UpdateState(float) {
  if (TryStartSwimming()) return;
  if (!myPlayer.IsGrounded()) return GoTo(State::InAir);
  // The long jump is asked first; only if it refuses does the press become a normal jump.
  if (!inputController.IsJumpInputPressedOrBuffered() || stateMachine.TryGoToState(State::LongJump))
    return;
  stateMachine.groundedState.DoNormalJump();
  GoTo(State::InAir);
}

void PlayerStateAttack::UpdateDesiredVelocity(Vec3& velocity, float deltaTime) {
  stateMachine.groundedState.UpdateDesiredVelocity(velocity, deltaTime);
}

float PlayerStateAttack::GetDesiredAnimatorSpeedParameter(float deltaTime) const {
  return stateMachine.groundedState.GetDesiredAnimatorSpeedParameter(deltaTime);
}

void PlayerStateAttack::CancelAttack() {
  _attackRoutine.Stop();
  Attack().SetHitting(false);
}

Routine PlayerStateAttack::Swing() {
  Attack().isAttacking = true;
  Attack().canAttack = false;
  Attack().UpdateAttackOverlaps();
  Anim().PlayAnimWithTransition(Anim().ShouldUseKickAnimation() ? "kick" : "attack", "auto",
                                ATTACK_START_DELAY + ATTACK_DURATION, 0.1f, 0.2f);
  Sfx().PlayAttackSound();

  co_await Seconds(ATTACK_START_DELAY);
  Attack().EnableAttackHitbox(true);
  // The hitbox is on from 0.15 to 0.45 seconds after the start, and 0.45 is also the time handed
  // to the animation.
  co_await Seconds(ATTACK_DURATION);
  stateMachine.GoToNextAppropriateState();
}

}  // namespace Qel
