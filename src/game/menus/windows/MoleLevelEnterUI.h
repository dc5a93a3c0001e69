// Asks before going into or out of a mole level, and shows the time taken on the way out.
#pragma once

#include "game/core/ui/UIWindow.h"

namespace Qel {

class LevelTransitionTrigger;
class TimeResultsUI;
class TranslateUIExtra;

class MoleLevelEnterUI : public UIWindow {
 public:
  static void Describe(Type<MoleLevelEnterUI>& type);
  void OnDisable() override;

  void DisplayMoleLevelTransitionDialog(LevelTransitionTrigger& trigger);
  void AcceptEnter();
  void DeclineEnter();

 private:
  void ShowResults(bool show);
  void Close();

  Ref<TranslateUIExtra> titleDisplay;
  Ref<TranslateUIExtra> infoDisplay;
  Ref<TimeResultsUI> timeResultsUI;

  Ref<LevelTransitionTrigger> _trigger;
};

}  // namespace Qel
