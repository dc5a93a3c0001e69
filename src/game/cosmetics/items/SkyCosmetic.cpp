/*
 * Gives the local player a sky, a filter in front of the cameras and a set of elements around the
 * view. Equipping applies them and subscribes to level loads; each load forgets the old scene's
 * sky and camera, then applies them again. Unequipping, disabling and destroying overlap in what
 * they undo, so each undo step has to stand being repeated. On another wearer the elements are
 * destroyed and the component is switched off.
 */
#include "game/cosmetics/items/SkyCosmetic.h"

#include "engine/base/Log.h"
#include "engine/content/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/staging/SkyboxCamera.h"
#include "game/core/GameLayers.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"

namespace Qel {
namespace {

constexpr float ELEMENTS_SHARE_OF_VIEW = 0.99f;

}  // namespace

void CustomSkyboxEffects::Describe(Type<CustomSkyboxEffects>& type) {
  type.Field("newSkybox", &CustomSkyboxEffects::newSkybox)
      .Field("screenFilterTemplate", &CustomSkyboxEffects::screenFilterTemplate)
      .Field("skyboxElements", &CustomSkyboxEffects::skyboxElements);
}

void CustomSkyboxEffects::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (!eventData.IsEquippedOnLocalPlayer()) return DestroyCosmetic();
  Log::Info("OnCosmeticEquiped");
  _isWornByLocalPlayer = true;
  ApplySkyboxEffects();
  LevelLoader::OnLevelLoaded.Subscribe(this, &CustomSkyboxEffects::OnLevelLoaded);
}

void CustomSkyboxEffects::DestroyCosmetic() {
  if (skyboxElements) Destroy(*skyboxElements);
  SetEnabled(false);
}

void CustomSkyboxEffects::ApplySkyboxEffects() {
  // Switched off before the mole check, so the template itself is hidden in either case; only its
  // clones are shown.
  if (screenFilterTemplate) screenFilterTemplate->SetActive(false);
  if (game && game->levelType == GameManager::LevelType::Mole) {
    if (skyboxElements) skyboxElements->SetActive(false);
    return;
  }
  if (newSkybox) {
    Environment& sky = Environment::Current();
    _originalSkybox = sky.sky;
    sky.sky = newSkybox;
  }
  if (cameraManager && cameraManager->mainCamera) {
    _targetCamera = cameraManager->mainCamera;
    if (skyboxElements) QELUtils::SetLayerRecursive(*skyboxElements, LAYER_DEFAULT);
    AttachScreenFilterToCamera(*cameraManager->mainCamera);
  }
  // Runs after the main camera, so where both exist this one decides the target and the elements'
  // layer, while each camera gets a filter.
  if (SkyboxCamera::instance) {
    Camera& skyCamera = SkyboxCamera::instance->GetCamera();
    _targetCamera = skyCamera;
    if (skyboxElements) QELUtils::SetLayerRecursive(*skyboxElements, Layers::Named("Skybox"));
    AttachScreenFilterToCamera(skyCamera);
  }
  if (_targetCamera && skyboxElements) {
    // Without a parent the local scale is the size in the world. A farClip of 1000 gives 990, just
    // short of the far plane for elements one unit in radius.
    skyboxElements->SetParent(nullptr);
    skyboxElements->SetLocalScale(Vec3(ELEMENTS_SHARE_OF_VIEW * _targetCamera->farClip));
    skyboxElements->SetActive(true);
  }
  const std::vector<Light*> suns = Light::Suns();
  if (!suns.empty() && skyboxElements) {
    const Vec3 sunward = WithY(suns.front()->GetObject().Forward(), 0);
    // A sun straight overhead leaves no horizontal direction, and the elements keep their
    // rotation.
    if (SqrLength(sunward) > FLOAT_EPSILON) skyboxElements->SetRotation(LookRotation(sunward));
  }
}

void CustomSkyboxEffects::AttachScreenFilterToCamera(Camera& parentCamera) {
  if (!screenFilterTemplate) return;
  Object& lens = parentCamera.GetObject();
  Object& filter =
      Instantiate(*screenFilterTemplate, lens.Position() + lens.Forward(), lens.Rotation(), &lens);
  QELUtils::SetLayerRecursive(filter, lens.Layer());
  filter.SetActive(true);
  _screenFilterClones.emplace_back(filter);
}

void CustomSkyboxEffects::OnLateFrame() {
  if (_targetCamera && skyboxElements) {
    // Only the position follows; turning the camera does not turn the elements with it.
    skyboxElements->SetPosition(_targetCamera->GetObject().Position());
  }
}

/// The sky that was swapped belonged to the scene that has gone; a scene that keeps its own sky,
/// as a mole level does, must not be given it back.
void CustomSkyboxEffects::OnLevelLoaded(const std::string&) {
  Log::Info("On Level Loaded");
  _originalSkybox = nullptr;
  _targetCamera = nullptr;
  // Has to come before the new filters are added, or they would be swept away with the old.
  CleanExistingFilters();
  ApplySkyboxEffects();
}

void CustomSkyboxEffects::CleanExistingFilters() {
  for (const Ref<Object>& filter : _screenFilterClones) {
    // A clone hangs on its camera and may have gone with it.
    if (filter) Destroy(*filter);
  }
  _screenFilterClones.clear();
}

void CustomSkyboxEffects::OnCosmeticUnequiped(CosmeticEventData eventData) {
  if (!eventData.IsEquippedOnLocalPlayer()) return;
  Log::Info("OnCosmeticUnequiped");
  RemoveSkyboxEffects();
}

void CustomSkyboxEffects::RemoveSkyboxEffects() {
  TryRevertSkyboxToOriginal();
  if (skyboxElements) skyboxElements->SetParent(&GetObject(), Keep::LocalPose);
  _targetCamera = nullptr;
  CleanExistingFilters();
}

void CustomSkyboxEffects::TryRevertSkyboxToOriginal() {
  if (!newSkybox || !_originalSkybox) return;
  // The exchange empties the field, so the sky is given back once, however many of the callers
  // run.
  Environment::Current().sky = std::exchange(_originalSkybox, nullptr);
}

void CustomSkyboxEffects::OnDisable() {
  TryRevertSkyboxToOriginal();
  if (skyboxElements) skyboxElements->SetActive(false);
  CleanExistingFilters();
}

/// The elements have left the model, so the model's end does not reach them.
void CustomSkyboxEffects::OnDestroy() {
  LevelLoader::OnLevelLoaded.Unsubscribe(this);
  TryRevertSkyboxToOriginal();
  CleanExistingFilters();
  // Elements still within the model go with it and need no call here.
  if (skyboxElements && !skyboxElements->IsWithin(GetObject())) Destroy(*skyboxElements);
}

}  // namespace Qel
