#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraEnvironment.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/camera/cinematic/CinematicTrigger.h"
#include "game/camera/cinematic/CutsceneAnimationController.h"

namespace Qel {

void RegisterCameraTypes(TypeRegistry& types) {
  types.Add<CameraManager>();
  types.Add<CameraController>();
  types.Add<CameraEnvironmentProbe>();
  types.Add<CameraEnvironmentTrigger>();
  types.Add<CinematicManager>();
  types.Add<CinematicTrigger>();
  types.Add<CutsceneAnimationController>();
}

}  // namespace Qel
