/*
 * Adjusts the local player's camera and the name tags of remote bears, with CameraOf deciding
 * whether there is a camera to adjust, so that states can call these for whatever bear they run
 * on.
 */
#include "game/player/states/Framing.h"

#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/online/sync/PlayerNametag.h"
#include "game/player/PlayerBearController.h"

namespace Qel::Framing {

CameraController* CameraOf(const PlayerBearController& bear) {
  if (!bear.IsLocalPlayer() || !QelBehaviour::cameraManager) return nullptr;
  return QelBehaviour::cameraManager->playerCameraController;
}

void SetCamera(const PlayerBearController& bear, float minDistance, float maxDistance,
               float headOffset) {
  // ResetCamera comes through here as well, so this one test covers both.
  CameraController* camera = CameraOf(bear);
  if (!camera) return;
  camera->SetCameraDistance(minDistance, maxDistance);
  camera->SetPlayerHeadOffset(headOffset);
}

void ResetCamera(const PlayerBearController& bear) {
  SetCamera(bear, CameraController::PLAYER_MIN_CAMERA_DISTANCE,
            CameraController::PLAYER_MAX_CAMERA_DISTANCE, CameraController::BEAR_HEAD_OFFSET);
}

void ShowNametag(const PlayerBearController& bear, bool show) {
  const NetworkPlayerController* network = bear.networkPlayerController;
  if (network && network->nametagDisplay) {
    // For a local bear this hides the tag even when show is true.
    network->nametagDisplay->ShowNametag(show && !bear.IsLocalPlayer());
  }
}

}  // namespace Qel::Framing
