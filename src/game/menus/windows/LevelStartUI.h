// The card that an entrance opens: which level it is, and whether to go.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class TranslateUI;

class LevelStartUI : public QelBehaviour {
 public:
  static void Describe(Type<LevelStartUI>& type);

  void Init(int levelID);
  void StartLevel();
  void CancelStart();
  void CloseMenu();

 private:
  Ref<TranslateUI> levelNameDisplay;
};

}  // namespace Qel
