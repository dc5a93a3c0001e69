/*
 * Puts the classes of the camera code, from the managers and cinematics to the props and staging
 * triggers, into the type registry that the caller passes in. Nothing else happens here: the
 * headers supply the classes, and one function goes through them.
 */
#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraDepthTextureMode.h"
#include "game/camera/CameraEnvironment.h"
#include "game/camera/CameraManager.h"
#include "game/camera/PhotoModeManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/camera/cinematic/CinematicTrigger.h"
#include "game/camera/cinematic/CutsceneAnimationController.h"
#include "game/camera/cinematic/HubUnlockCinematic.h"
#include "game/camera/props/AnimationHelpers.h"
#include "game/camera/props/LookAtCamera.h"
#include "game/camera/props/TextureScrollers.h"
#include "game/camera/staging/CameraTriggers.h"
#include "game/camera/staging/SkyboxCamera.h"
#include "game/camera/staging/ZavoriCamera.h"

namespace Qel {

// Add is a template that takes the class as its argument, so a class has to be declared by one of
// the headers above before it can stand in this list. The registry stays the caller's; the
// function keeps no state of its own.
void RegisterCameraTypes(TypeRegistry& types) {
  types.Add<CameraManager>();
  types.Add<CameraController>();
  types.Add<CameraDepthTextureMode>();
  types.Add<CameraEnvironmentProbe>();
  types.Add<CameraEnvironmentTrigger>();
  types.Add<CinematicManager>();
  types.Add<CinematicTrigger>();
  types.Add<CutsceneAnimationController>();
  types.Add<HubUnlockCinematic>();
  types.Add<PhotoModeManager>();
  types.Add<FixCamera>();
  types.Add<WaitCamera>();
  types.Add<IneriorCameraOffset>();
  types.Add<TowerCamera>();
  types.Add<PyramidLabyrinthTrigger>();
  types.Add<SkyboxCamera>();
  types.Add<ZavoriCamera>();
  types.Add<LookAtCamera>();
  types.Add<AnimationOffset>();
  types.Add<AnimationParticlesEvent>();
  types.Add<RandomAnimationPlayer>();
  types.Add<SaveSelectBearAnimation>();
  types.Add<ShaderOffset>();
  types.Add<TvAnimation>();
  types.Add<UvAnimation>();
  types.Add<UvAnimation2D>();
}

}  // namespace Qel
