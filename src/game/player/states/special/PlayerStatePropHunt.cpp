/*
 * Hides the bear's renderers and name tag on entry and frames the camera for the prop, then undoes
 * all of it on exit. In between it borrows the grounded state's jump and, off the ground, the
 * in-air state's velocity.
 */
#include "game/player/states/special/PlayerStatePropHunt.h"

#include "engine/motor/CharacterMotor.h"
#include "game/core/helpers/VectorExtensions.h"
#include "game/cosmetics/emotes/PropHuntObject.h"
#include "game/levels/missions/MissionManager.h"
#include "game/player/looks/CharacterRenderersController.h"
#include "game/player/states/Framing.h"
#include "game/player/states/basic/PlayerStateGrounded.h"
#include "game/player/states/basic/PlayerStateInAir.h"

namespace Qel {
namespace {

constexpr float MAX_CAMERA_DISTANCE_FACTOR = 1.2f;

}  // namespace

void PlayerStatePropHunt::OnEnterState(State) {
  myPlayer.characterRenderersController->EnablePlayerRenderers(false);
  Framing::ShowNametag(myPlayer, false);
  // With no prop the camera keeps its framing. A prop with a distance of 5 lets it range from 5 to
  // 6.
  if (const PropHuntObject* prop = myPlayer.currentPropHuntObject) {
    Framing::SetCamera(myPlayer, prop->cameraDistance,
                       prop->cameraDistance * MAX_CAMERA_DISTANCE_FACTOR, prop->cameraHeightOffset);
  }
}

void PlayerStatePropHunt::OnExitState(State) {
  Framing::ResetCamera(myPlayer);
  myPlayer.characterRenderersController->EnablePlayerRenderers(true);
  // The prop lives no longer than the disguise, whichever way the state ends.
  if (myPlayer.currentPropHuntObject) Destroy(myPlayer.currentPropHuntObject->GetObject());
  Framing::ShowNametag(myPlayer, true);
}

void PlayerStatePropHunt::UpdateState(float) {
  if (inputController.IsAttackInputPressed()) GoTo(State::InAir);
  // A prop does not breathe, which a mission must not let the player profit from.
  if (MissionManager::IsMissionRunning() && TryStartSwimming()) return;
  if (myPlayer.IsGrounded() && inputController.IsJumpInputPressedOrBuffered()) {
    stateMachine.groundedState.DoNormalJump();
    // The motor must let go of the ground as well, or its hold on the floor would work against the
    // jump.
    Motor().ForceUnground();
  }
}

void PlayerStatePropHunt::UpdateDesiredVelocity(Vec3& velocity, float deltaTime) {
  if (!myPlayer.IsGrounded())
    return stateMachine.inAirState.UpdateDesiredVelocity(velocity, deltaTime);
  // On the ground the speed follows the smoothed stick directly, with no build-up of its own.
  velocity =
      ToFlatVector3XZ(myPlayer.GetSmoothedMoveDirection()) * PlayerStateGrounded::GROUND_MOVE_SPEED;
}

}  // namespace Qel
