// The screen after a rescue: who was freed, in what time, and where to go next.
#pragma once

#include "game/core/ui/UIWindow.h"

namespace Qel {

class BearCage;
class Text;
class TimeResultsUI;

class SavedBearUI : public UIWindow {
 public:
  static void Describe(Type<SavedBearUI>& type);

  /// The hive's bear has no cage.
  void OnBearSaved(BearCage* openedCage, bool isHive);
  void ResumeGame();
  /// Asks before leaving for the hub, unless the run has no coins.
  void ShowHubWindow(bool show);

 private:
  Ref<Text> titleLabel;
  Ref<UIWindow> hubWindow;
  Ref<Object> restartButton;
  Ref<TimeResultsUI> timeResultsUI;

  Ref<BearCage> _lastOpenedCage;
};

}  // namespace Qel
