/*
 * Starts the flight with attacks and the double jump off, then borrows the rest: the long jump's
 * update runs each step, and the in-air state sets the velocity. The wind sound and the flight's
 * rotation speed last as long as the state does.
 */
#include "game/player/states/special/PlayerStateFired.h"

#include "game/player/PlayerAttackController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerSoundController.h"
#include "game/player/states/action/PlayerStateLongJump.h"
#include "game/player/states/basic/PlayerStateInAir.h"

namespace Qel {
namespace {

constexpr float FLIGHT_ROTATION_SPEED = 40;

}  // namespace

void PlayerStateFired::OnEnterState(State) {
  myPlayer.SetNotGrounded();
  myPlayer.SetRotationSpeed(FLIGHT_ROTATION_SPEED);
  stateMachine.inAirState.AllowDoubleJump(false);
  Attack().isAttacking = false;
  Attack().canAttack = false;
  Attack().EnableAttackHitbox(false);
  Anim().PlayAnimSmooth("ejected", 0.2f);
  Anim().PlayStompBoostParticles();
  Sfx().StartFallingWind();
}

void PlayerStateFired::OnExitState(State) {
  myPlayer.SetRotationSpeed(PlayerBearController::BASE_ROTATION_SPEED);
  Sfx().StopFallingWind();
}

void PlayerStateFired::UpdateState(float deltaTime) {
  stateMachine.longJumpState.UpdateState(deltaTime);
  Sfx().UpdateFallingWindSpeed(Length(myPlayer.GetCurrentVelocity()));
}

void PlayerStateFired::UpdateDesiredVelocity(Vec3& velocity, float deltaTime) {
  stateMachine.inAirState.UpdateDesiredVelocity(velocity, deltaTime);
}

void PlayerStateFired::OnAnimationUpdate() {
  // Takes the pitch alone, so the heading stays with the body. Level flight gives 0, and falling
  // as fast as it flies forward tilts the model by 45 degrees.
  const float flightPitch = EulerAngles(LookRotation(myPlayer.GetCurrentVelocity())).x;
  Anim().root->Rotate(Euler(flightPitch, 0, 0));
}

}  // namespace Qel
