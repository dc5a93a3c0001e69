/*
 * Walks the bear at the speed its emote was given, and runs the grounded state's update for the
 * rest. SetEmoteLoopData stores the speed and the camera framing, which entering the state does
 * not reset. Leaving brings back the idle transitions, the default animator controller and the
 * camera.
 */
#include "game/player/states/special/PlayerStateEmoteLoop.h"

#include "game/core/helpers/VectorExtensions.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/states/Framing.h"
#include "game/player/states/basic/PlayerStateGrounded.h"

namespace Qel {

void PlayerStateEmoteLoop::SetEmoteLoopData(float newMoveSpeed, Vec3 newCameraDistance) {
  _emoteMoveSpeed = newMoveSpeed;
  _cameraDistance = newCameraDistance;
  UpdateCameraDistance();
}

void PlayerStateEmoteLoop::UpdateCameraDistance() const {
  // All three parts must be zero to count as unset: (0, 0, 1) still goes to the camera.
  if (_cameraDistance == VEC_ZERO) return;
  Framing::SetCamera(myPlayer, _cameraDistance.x, _cameraDistance.y, _cameraDistance.z);
}

void PlayerStateEmoteLoop::OnEnterState(State) { Anim().canUseIdleAnimTransitions = false; }

void PlayerStateEmoteLoop::OnExitState(State) {
  Anim().canUseIdleAnimTransitions = true;
  Anim().RevertToDefaultController();
  Framing::ResetCamera(myPlayer);
}

void PlayerStateEmoteLoop::UpdateState(float deltaTime) {
  stateMachine.groundedState.UpdateState(deltaTime);
}

void PlayerStateEmoteLoop::UpdateDesiredVelocity(Vec3& velocity, float) {
  velocity = ToFlatVector3XZ(myPlayer.GetSmoothedMoveDirection()) * _emoteMoveSpeed;
}

float PlayerStateEmoteLoop::GetDesiredAnimatorSpeedParameter(float) const {
  return Length(myPlayer.GetSmoothedMoveDirection());
}

}  // namespace Qel
