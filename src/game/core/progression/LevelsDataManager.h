// What there is to find in each level, for the screens that sum up a player's progress.
#pragma once

#include "game/core/flow/GameManager.h"
#include "game/cosmetics/catalogue/CosmeticDataV2.h"
#include "game/cosmetics/emotes/EmoteName.h"

namespace Qel {

struct LevelData {
  static constexpr std::string_view FOLDER = "Data/Levels";
  static void Describe(Type<LevelData>& type);

  std::string sceneName;
  std::string levelDisplayKey;
  GameManager::LevelType type{};
  int coinCount = 150;
  std::vector<int> bearsIds;
  std::vector<int> stickersIds;
  std::vector<EmoteName> emoteChests;
  std::vector<const CosmeticDataV2*> cosmeticChestsV2;
  std::vector<int> missionIds;
};

class LevelsDataManager : public QelBehaviour {
 public:
  static void Describe(Type<LevelsDataManager>& type);
  /// By the scene's name. Null when it is no level, or there is no manager.
  static const LevelData* TryGetLevelData(std::string_view levelName);

  void OnCreate() override { _instance = this; }

 private:
  static inline Ref<LevelsDataManager> _instance;

  std::vector<std::shared_ptr<const LevelData>> levelsData;
};

}  // namespace Qel
