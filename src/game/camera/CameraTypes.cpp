#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraEnvironment.h"
#include "game/camera/CameraManager.h"

namespace Qel {

void RegisterCameraTypes(TypeRegistry& types) {
  types.Add<CameraManager>();
  types.Add<CameraController>();
  types.Add<CameraEnvironmentProbe>();
  types.Add<CameraEnvironmentTrigger>();
}

}  // namespace Qel
