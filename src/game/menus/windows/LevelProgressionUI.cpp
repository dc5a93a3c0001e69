/*
 * Works out how much of a level has been found and draws it. ShowScene looks the scene up by name:
 * a known level goes through LevelProgress::Of, which fills four tallies from the save and weighs
 * them into one share, and then on to the counters, the bar and the optional bear table. An
 * unknown scene gets its name alone, with counters and bar hidden. The weights of each level type
 * add up to 1, and a change to one must keep that sum or a finished level no longer reads 100%.
 */
#include "game/menus/windows/LevelProgressionUI.h"

#include <fmt/core.h>

#include "engine/base/Lists.h"
#include "engine/base/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/progression/BearsData.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveGame.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/text/TranslateUI.h"
#include "game/menus/results/BearTableUI.h"

namespace Qel {
namespace {

using LevelType = GameManager::LevelType;

// Cosmetic and emote chests go into one tally. A chest counts as found when the save has its item
// unlocked, and each true adds 1.
Tally CountChests(const LevelData& level, const SaveGame& save) {
  Tally chests{.total = Count(level.cosmeticChestsV2) + Count(level.emoteChests)};
  for (const CosmeticDataV2* item : level.cosmeticChestsV2)
    chests.found += save.IsCosmeticUnlocked(item);
  for (const EmoteName emote : level.emoteChests) chests.found += save.IsEmoteUnlocked(emote);
  return chests;
}

void ShowTally(Object& widget, Text& counter, Tally tally) {
  // The text is set even when the widget is hidden, where it reads "0/0" unseen.
  widget.SetActive(tally.total > 0);
  counter.SetText(fmt::format("{}/{}", tally.found, tally.total));
}

}  // namespace

LevelProgress LevelProgress::Of(const LevelData& level) {
  const SaveGame& save = QelBehaviour::gameSaveData();
  const int number = GameManager::GetNumberInLevelName(level.sceneName);
  Tally bears{.total = Count(level.bearsIds)};
  // Copied while nothing is found yet, so golds get the same total as bears and their own count
  // from 0.
  Tally golds = bears;
  Tally coins{.total = level.coinCount};
  const Tally chests = CountChests(level, save);

  // A level type with no branch below keeps this share of chests alone, which is 1 if it has none.
  float share = chests.Share();
  if (level.type == LevelType::Hub) {
    // The hub replaces the level's own totals with those of the whole save. Its chests and coins
    // are still counted for display but carry no weight.
    bears = {save.GetTotalSavedBearsCount(), BearsData::GetBearCount()};
    golds = {save.GetTotalGoldMedalCount(), BearsData::GetBearCount() + 1};  // and the hive's
    share = 0.8f * bears.Share() + 0.2f * golds.Share();
  } else if (level.type == LevelType::Level) {
    // Bears and medals are looked up by an index from 0, coins by the level's number from 1.
    bears.found = save.GetSavedBearsCountInLevel(number - 1);
    golds.found = save.GetGoldMedalCountInLevel(number - 1);
    coins.found = CoinsManager::GetCollectedCoinsInLevel(number);
    // With 6 of 12 bears, 3 of 12 golds, no chests and 10 of 20 coins this gives 0.3 + 0.05 + 0.1
    // * (1 + 0.5) = 0.5.
    share = 0.6f * bears.Share() + 0.2f * golds.Share() + 0.1f * (chests.Share() + coins.Share());
  } else if (level.type == LevelType::Hive) {
    // The bool becomes 0 or 1 out of 1, so the boss is worth the full 0.6 or nothing.
    bears = {save.HasBeatenFinalBoss(), 1};
    golds = {BearsData::GetBearData(BearsData::HIVE_BEAR_ID).HasGoldOrDiamondMedal(), 1};
    coins.found = CoinsManager::GetCollectedCoinsInHive();
    share = 0.6f * bears.Share() + 0.2f * golds.Share() + 0.2f * coins.Share();
  } else if (level.type == LevelType::Mole) {
    coins.found = CoinsManager::GetCollectedCoinsInMoleLevel(number);
    share = 0.8f * chests.Share() + 0.2f * coins.Share();
  }
  return {bears, golds, chests, coins, share};
}

void LevelProgressionUI::Describe(Type<LevelProgressionUI>& type) {
  using Self = LevelProgressionUI;
  type.Field("levelName", &Self::levelName)
      .Field("bearCounterObject", &Self::bearCounterObject, Required)
      .Field("bearCounter", &Self::bearCounter, Required)
      .Field("goldsBearCounterObject", &Self::goldsBearCounterObject, Required)
      .Field("goldBearCounter", &Self::goldBearCounter, Required)
      .Field("chestCounterObject", &Self::chestCounterObject, Required)
      .Field("chestBearCounter", &Self::chestBearCounter, Required)
      .Field("coinCounterObject", &Self::coinCounterObject, Required)
      .Field("coinCounter", &Self::coinCounter, Required)
      .Field("progressionSlider", &Self::progressionSlider, Required)
      .Field("progressionText", &Self::progressionText, Required)
      .Field("bearTableUI", &Self::bearTableUI);
}

void LevelProgressionUI::UpdateProgressDisplay() {
  ShowScene(GameManager::GetCurrentLevelName(), game->levelName);
}

void LevelProgressionUI::ShowScene(std::string_view sceneName, const std::string& nameKey) {
  const LevelData* level = LevelsDataManager::TryGetLevelData(sceneName);
  level ? UpdateProgressDisplay(level) : UpdateDisplayLevelNameOnly(nameKey);
}

void LevelProgressionUI::UpdateProgressDisplay(const LevelData* level) {
  if (!level) return;
  // The title screen has no game manager.
  if (levelName && game) levelName->UpdateKey(game->levelName);

  const LevelProgress progress = LevelProgress::Of(*level);
  ShowCounters(progress);
  // UpdateDisplayLevelNameOnly may have hidden the bar for an earlier scene.
  progressionSlider->GetObject().Parent()->SetActive(true);
  progressionSlider->SetFillAmount(progress.share);
  // Rounded to the nearest whole percent, so a share of 0.996 already reads 100.
  progressionText->SetText(ReplaceAll(LanguageManager::GetText("ui_progression"), "{number}",
                                      std::to_string(RoundToInt(progress.share * 100))));

  if (!bearTableUI) return;
  const int levelIndex = GameManager::GetNumberInLevelName(level->sceneName) - 1;
  bearTableUI->SetTableData(level->type == LevelType::Hive ? BearsData::HIVE_BEAR_ID : levelIndex,
                            progress.bears.total);
}

void LevelProgressionUI::UpdateDisplayLevelNameOnly(const std::string& key) {
  if (levelName) levelName->UpdateKey(key);
  // An empty progress has totals of 0, which makes ShowTally hide all four counters.
  ShowCounters({});
  progressionSlider->GetObject().Parent()->SetActive(false);
}

void LevelProgressionUI::ShowCounters(const LevelProgress& progress) {
  ShowTally(*bearCounterObject, *bearCounter, progress.bears);
  ShowTally(*goldsBearCounterObject, *goldBearCounter, progress.golds);
  ShowTally(*chestCounterObject, *chestBearCounter, progress.chests);
  ShowTally(*coinCounterObject, *coinCounter, progress.coins);
}

}  // namespace Qel
