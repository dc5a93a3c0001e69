/*
 * Carries shared objects out of their scene so that they outlive it, starts preloading the
 * cosmetic models, and readies the tables, save file and language.
 */
#include "game/core/flow/SharedSceneManager.h"

#include "engine/content/Scenes.h"
#include "engine/world/Type.h"
#include "game/core/helpers/FastMath.h"
#include "game/core/save/SaveManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"

namespace Qel {

void SharedSceneManager::Describe(Type<SharedSceneManager>& type) {
  type.Field("sharedObjects", &SharedSceneManager::sharedObjects);
}

void SharedSceneManager::OnCreate() {
  // Read first, because KeepAcrossLoads may move this object out of the scene that must be
  // unloaded.
  const std::string scene = GetObject().GetScene().Name();
  for (Object* shared : sharedObjects) shared->SetParent(&GetObject());
  GetObject().KeepAcrossLoads();
  Scenes::UnloadAsync(scene);
}

void SharedSceneManager::OnStart() { CosmeticManagerV2::PreloadModels(); }

void DataInitializer::OnEnable() {
  FastMath::Init();
  SaveManager::InitSave();
  LanguageManager::Init();
}

}  // namespace Qel
