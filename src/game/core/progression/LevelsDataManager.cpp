/*
 * Registers the fields of the level descriptions and looks one up by scene name. The lookup goes
 * through the instance that OnCreate stores, so it yields null until then.
 */
#include "game/core/progression/LevelsDataManager.h"

#include "engine/content/Assets.h"

namespace Qel {

void LevelData::Describe(Type<LevelData>& type) {
  type.Field("sceneName", &LevelData::sceneName, Required)
      .Field("levelDisplayKey", &LevelData::levelDisplayKey, Required)
      .Field("type", &LevelData::type, Required)
      .Field("coinCount", &LevelData::coinCount)
      .Field("bearsIds", &LevelData::bearsIds)
      .Field("stickersIds", &LevelData::stickersIds)
      .Field("emoteChests", &LevelData::emoteChests)
      .Field("cosmeticChestsV2", &LevelData::cosmeticChestsV2)
      .Field("missionIds", &LevelData::missionIds);
}

void LevelsDataManager::Describe(Type<LevelsDataManager>& type) {
  type.Field("levelsData", &LevelsDataManager::levelsData, Required);
}

const LevelData* LevelsDataManager::TryGetLevelData(std::string_view levelName) {
  if (!_instance) return nullptr;
  // A linear search, so the first entry wins if two share a scene name. The pointer stays owned by
  // the list.
  for (const auto& level : _instance->levelsData) {
    if (level->sceneName == levelName) return level.get();
  }
  return nullptr;
}

}  // namespace Qel
