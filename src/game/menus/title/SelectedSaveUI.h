// The card of the slot that was chosen on the title screen, and its question before deleting.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class Image;
class LevelProgressionUI;
class Text;
class Toggle;
class TranslateUI;
class UIWindow;

class SelectedSaveUI : public QelBehaviour {
 public:
  static void Describe(Type<SelectedSaveUI>& type);

  void ShowUI(bool show);
  /// In place of the card.
  void ShowDeleteWindow(bool show);
  bool IsSpeedrunChosen() const;

 private:
  void FadeBackground(bool show);
  void ShowCurrentSave();

  Ref<UIWindow> mainWindow;
  Ref<UIWindow> deleteWindow;
  Ref<Image> background;
  Ref<TranslateUI> loadText;
  Ref<Toggle> speedrunToggle;
  Ref<Object> deleteButton;
  Ref<Object> saveInfoGroup;
  Ref<Text> saveNameText;
  Ref<LevelProgressionUI> progressionUI;
  Ref<Text> stickersFoundText;
  Ref<Object> emptyText;
};

}  // namespace Qel
