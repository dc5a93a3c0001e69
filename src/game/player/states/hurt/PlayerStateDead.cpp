/*
 * Lays the bear down and runs its ghost. OnEnterState ends whatever the bear was doing and shows
 * the ghost, UpdateState floats it and turns it with the camera, and OnAnimationUpdate tilts its
 * head. OnExitState hides it and restores the turning speed that was set to zero on entry.
 */
#include "game/player/states/hurt/PlayerStateDead.h"

#include "engine/motor/CharacterMotor.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/looks/CharacterRenderersController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerSoundController.h"

namespace Qel {
namespace {

constexpr float GHOST_ROTATING_SPEED = 250;  // degrees a second
constexpr float GHOST_HEIGHT = 0.5f;
constexpr float GHOST_BOB = 0.2f;
constexpr float LEVEL_CAMERA_PITCH = 20;  // at which the ghost looks straight ahead
constexpr float GHOST_NOD_SHARE = 0.5f;

}  // namespace

void PlayerStateDead::OnEnterState(State) {
  // A recovery from damage that kept running could still change the state. Cut short, it may leave
  // the bear red or hidden, which is why colour and renderers are set again below.
  myPlayer.InterruptRoutines();
  myPlayer.SetInvulnerable(true);
  myPlayer.SetRotationSpeed(0);
  Attack().EnableAttackHitbox(false);

  myPlayer.SetSkinColor(COLOR_WHITE);
  myPlayer.characterRenderersController->EnablePlayerRenderers(true);
  Anim().SetAnimatorPlaybackSpeed(1);
  Anim().PlayAnim("player_death", true);
  Sfx().PlayDeathSound();
  myPlayer.ghostRoot->SetActive(true);
}

void PlayerStateDead::OnExitState(State) {
  myPlayer.ghostRoot->SetActive(false);
  myPlayer.SetRotationSpeed(PlayerBearController::BASE_ROTATION_SPEED);
}

void PlayerStateDead::UpdateState(float deltaTime) {
  Object& ghost = *myPlayer.ghostRoot;
  const Quat view = Euler(0, inputController.GetTickInputs().cameraAngle, 0);
  // The ghost bobs between 0.3 and 0.7 above the bear, and turns at most 5 degrees in a step of
  // 0.02 s.
  ghost.SetPose(Motor().Position() + VEC_UP * (GHOST_HEIGHT + GHOST_BOB * std::sin(Time::Now())),
                RotateTowards(ghost.Rotation(), view, GHOST_ROTATING_SPEED * deltaTime));
}

void PlayerStateDead::OnAnimationUpdate() {
  const CameraManager* cameraManager = myPlayer.GetOwnCamera();
  if (!cameraManager) return;
  const float pitch = cameraManager->playerCameraController->GetRawTargetRotation().y;
  // Half of the camera's pitch beyond 20 is passed on: 60 tilts the head by 20 degrees, and 0 by
  // -10.
  myPlayer.ghostHeadTransform->SetLocalRotation(
      Euler((pitch - LEVEL_CAMERA_PITCH) * GHOST_NOD_SHARE, 0, 0));
}

}  // namespace Qel
