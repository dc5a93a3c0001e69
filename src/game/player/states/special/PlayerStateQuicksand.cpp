/*
 * One depth drives the state: UpdateState grows it with time and cuts it with each jump, and the
 * animation update shows it by lowering the model's parent. The velocity is the stick's plus a
 * push along the slope.
 */
#include "game/player/states/special/PlayerStateQuicksand.h"

#include "game/core/helpers/VectorExtensions.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerSoundController.h"
#include "game/player/states/basic/PlayerStateGrounded.h"

namespace Qel {
namespace {

constexpr float MOVE_SPEED = 4.5f;
constexpr float SINK_SPEED = 0.3f;
constexpr float MAX_SINK_DISTANCE = 0.8f;
constexpr float SLOPE_FORCE = 0.4f;
constexpr float JUMP_OUT_SINK_HEIGHT = 0.2f;
constexpr float FALL_SPEED = 25;

}  // namespace

void PlayerStateQuicksand::OnEnterState(State) {
  Anim().PlayAnimSmooth("walk_quicksand", 0.2f);
  _sinkHeight = 0;
  _lastSlopeDirection = VEC_ZERO;
}

void PlayerStateQuicksand::OnExitState(State) {
  // Hands the slope push on, so that it does not stop dead with the state.
  myPlayer.SetAdditionalForce(_lastSlopeDirection * SLOPE_FORCE);
  // The offset sits on the model's parent and would outlast the state if it were not cleared.
  SinkModel(0);
}

void PlayerStateQuicksand::UpdateState(float deltaTime) {
  if (myPlayer.IsGrounded() && !myPlayer.IsWalkingInQuicksand()) return myPlayer.GoToDefaultState();
  if (inputController.IsJumpInputPressed()) {
    // With quick presses a depth of 0.5 goes to 0.3, then 0.1, then below zero, which is the jump
    // that gets out.
    _sinkHeight -= JUMP_OUT_SINK_HEIGHT;
    if (_sinkHeight < 0) {
      stateMachine.groundedState.DoNormalJump();
      return myPlayer.GoToAir();
    }
    Anim().PlayAnimWithTransition("jump", "walk_quicksand", 0.2f, 0.2f, 0.2f);
    Sfx().PlayJumpSound();
  }
  _sinkHeight = Clamp(_sinkHeight + SINK_SPEED * deltaTime, 0.0f, MAX_SINK_DISTANCE);
}

void PlayerStateQuicksand::UpdateDesiredVelocity(Vec3& velocity, float) {
  if (myPlayer.IsGrounded()) {
    _lastSlopeDirection = myPlayer.GetSlopeDirection();
    velocity = ToFlatVector3XZ(myPlayer.GetSmoothedMoveDirection()) * MOVE_SPEED;
  } else {
    // Off the ground the stick counts for nothing, and the last slope seen still pushes.
    velocity = VEC_DOWN * FALL_SPEED;
  }
  velocity += _lastSlopeDirection * SLOPE_FORCE;
}

float PlayerStateQuicksand::GetDesiredAnimatorSpeedParameter(float) const {
  return std::min(Length(myPlayer.GetSmoothedMoveDirection()), 1.0f);
}

void PlayerStateQuicksand::SinkModel(float depth) const {
  Anim().root->Parent()->SetLocalPosition(VEC_DOWN * depth);
}

}  // namespace Qel
