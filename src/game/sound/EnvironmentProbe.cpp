/*
 * Finds the camera's environment probe through the shared camera manager, and gives null without a
 * manager.
 */
#include "game/sound/EnvironmentProbe.h"

#include "game/camera/CameraManager.h"

namespace Qel {

CameraEnvironmentProbe* FindEnvironmentProbe() {
  const CameraManager* cameras = QelBehaviour::cameraManager;
  return cameras ? cameras->cameraEnvironmentProbe.Get() : nullptr;
}

}  // namespace Qel
