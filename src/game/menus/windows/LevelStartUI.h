// The card that a level's entrance opens in the hub. It flips from the level's picture and progress
// to its best times, and from those to its mole level.
#pragma once

#include <memory>

#include "game/core/QelBehaviour.h"

namespace Qel {

class Image;
class LevelProgressionUI;
class Texture;
class TranslateUI;
class UIWindow;

class LevelStartUI : public QelBehaviour {
 public:
  static void Describe(Type<LevelStartUI>& type);

  /// 1 to 4, or 200 for the hive.
  void Init(int levelID);
  void StartLevel();
  void CancelStart();
  void CloseMenu();
  void ShowBackface(bool show) { FlipTo(show ? speedrunWindow : mainWindow); }
  void ShowMoleBackFace(bool show) { FlipTo(show ? speedrunMoleWindow : speedrunWindow); }
  void OpenSpeedrunWebsite(bool isMole);

 private:
  using Pictures = std::vector<std::shared_ptr<Texture>>;

  void ShowLevel(const std::string& scene, const std::string& nameKey,
                 std::shared_ptr<Texture> preview);
  void ShowStickers(int firstStickerId);
  void ShowMoleArea();
  void FlipTo(Ref<UIWindow> side);
  void ShowSide(const UIWindow* side);

  Ref<UIWindow> mainWindow;
  Ref<UIWindow> speedrunWindow;
  Ref<UIWindow> speedrunMoleWindow;
  std::vector<Ref<TranslateUI>> levelNameDisplays;
  Ref<Image> levelPreviewDisplay;
  std::vector<Ref<Image>> levelStickerDisplays;
  Ref<LevelProgressionUI> levelProgressionUI;
  Ref<TranslateUI> moleLevelNameDisplay;
  Ref<Image> moleLevelPreviewDisplay;
  Ref<LevelProgressionUI> moleLevelProgressionUI;
  Ref<Object> buttonMoles;

  // These three go by the level's index.
  Pictures levelPreview;
  Pictures moleLevelPreview;
  std::vector<bool> levelWithMoleArea;
  Pictures stickersPreview;
  std::shared_ptr<Texture> hiddenSticker;
  std::shared_ptr<Texture> hivePreview;

  int _currentLevelId = 1;
  bool _isClosing = false;
};

}  // namespace Qel
