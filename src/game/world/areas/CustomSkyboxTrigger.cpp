/*
 * Swaps the environment's sky when the local player enters and puts the stored one back on exit.
 * Entry also sizes the decorations to the camera's far clip and shows them. OnLateFrame then keeps
 * moving them to the camera, so walking brings none of them nearer.
 */
#include "game/world/areas/CustomSkyboxTrigger.h"

#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/rig/CameraBrain.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"

namespace Qel {

void CustomSkyboxTrigger::Describe(Type<CustomSkyboxTrigger>& type) {
  type.Field("newSkybox", &CustomSkyboxTrigger::newSkybox)
      .Field("skyboxElements", &CustomSkyboxTrigger::skyboxElements, Required)
      .Extends<PlayerTrigger>()
      .Order(CAMERA_BRAIN_ORDER + 1);
}

void CustomSkyboxTrigger::OnStart() { skyboxElements->SetActive(false); }

void CustomSkyboxTrigger::OnLocalPlayerCrossed(bool isInside) {
  Environment& environment = Environment::Current();
  if (!isInside) {
    if (newSkybox && _originalSkybox) environment.sky = _originalSkybox;
    skyboxElements->SetActive(false);
    return;
  }
  if (cameraManager) {
    // The elements have unit radius, so the scale is their distance: a far clip of 1000 puts them
    // at 990. It is read on entry only.
    skyboxElements->SetLocalScale(Vec3(FAR_SHARE * cameraManager->mainCamera->farClip));
  }
  if (newSkybox) {
    _originalSkybox = environment.sky;
    environment.sky = newSkybox;
  }
  skyboxElements->SetActive(true);
}

void CustomSkyboxTrigger::OnLateFrame() {
  if (!cameraManager || !IsLocalPlayerInTrigger()) return;
  skyboxElements->SetPosition(cameraManager->mainCamera->GetObject().Position());
}

}  // namespace Qel
