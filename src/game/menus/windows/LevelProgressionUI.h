// How much of a level has been found: four counters and a bar. For the hub, of the whole game.
#pragma once

#include "game/core/QelBehaviour.h"
#include "game/core/progression/LevelsDataManager.h"

namespace Qel {

class BearTableUI;
class Image;
class Text;
class TranslateUI;

struct Tally {
  /// With nothing to find, everything is found.
  float Share() const {
    return total < 1 ? 1 : static_cast<float>(found) / static_cast<float>(total);
  }

  int found = 0;
  int total = 0;
};

struct LevelProgress {
  /// By the current slot.
  static LevelProgress Of(const LevelData& level);

  Tally bears, golds, chests, coins;
  float share = 0;  // of the whole, 0..1
};

class LevelProgressionUI : public QelBehaviour {
 public:
  static void Describe(Type<LevelProgressionUI>& type);

  /// Of the current scene.
  void UpdateProgressDisplay();
  /// Null changes nothing.
  void UpdateProgressDisplay(const LevelData* level);
  void UpdateDisplayLevelNameOnly(const std::string& key);
  /// The progress of that scene, or only the name when it is no level.
  void ShowScene(std::string_view sceneName, const std::string& nameKey);

 private:
  void ShowCounters(const LevelProgress& progress);

  Ref<TranslateUI> levelName;
  // Each counter is an object, shown only with something to count, and the text on it.
  Ref<Object> bearCounterObject;
  Ref<Text> bearCounter;
  Ref<Object> goldsBearCounterObject;
  Ref<Text> goldBearCounter;
  Ref<Object> chestCounterObject;
  Ref<Text> chestBearCounter;
  Ref<Object> coinCounterObject;
  Ref<Text> coinCounter;
  Ref<Image> progressionSlider;  // its parent is the whole bar
  Ref<Text> progressionText;
  Ref<BearTableUI> bearTableUI;
};

}  // namespace Qel
