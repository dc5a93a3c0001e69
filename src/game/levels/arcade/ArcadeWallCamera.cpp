/*
 * Switches to the cinematic camera when the local bear enters and back when it leaves, and places
 * that camera each late frame in between.
 */
#include "game/levels/arcade/ArcadeWallCamera.h"

#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void ArcadeWallCamera::Describe(Type<ArcadeWallCamera>& type) {
  using Self = ArcadeWallCamera;
  type.Extends<PlayerTrigger>()
      .Field("cameraOffset", &Self::cameraOffset)
      .Field("enterDuration", &Self::enterDuration)
      .Field("exitDuration", &Self::exitDuration);
}

void ArcadeWallCamera::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (!enteringPlayer.IsLocalPlayer() || !cameraManager) return;
  // The blend time is set before the switch, so that this change of camera uses it.
  cameraManager->SetTransitionSmoothing(enterDuration);
  cameraManager->EnableCinematicCamera(true);
}

void ArcadeWallCamera::OnPlayerExit(PlayerControllerBase* exitingPlayer) {
  if (!exitingPlayer || !exitingPlayer->IsLocalPlayer() || !cameraManager) return;
  cameraManager->SetTransitionSmoothing(exitDuration);
  // The player camera is moved into place first, so the blend back ends at its new position.
  cameraManager->ForceMovePlayerCam();
  cameraManager->EnableCinematicCamera(false);
}

void ArcadeWallCamera::OnLateFrame() {
  if (!localPlayer || !cameraManager || !IsLocalPlayerInTrigger()) return;
  // The offset does not turn with the bear: at (5, 0, 0) the default puts the camera at (5, 2,
  // -10).
  const Vec3 camera = localPlayer->GetPosition() + cameraOffset;
  cameraManager->SetCinematicCameraTransform(
      camera, LookRotation(localPlayer->GetHeadPosition() - camera, VEC_UP));
}

}  // namespace Qel
