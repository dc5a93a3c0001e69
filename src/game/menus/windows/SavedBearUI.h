// The screen after a rescue.
#pragma once

#include "game/core/ui/UIWindow.h"

namespace Qel {

class BearCage;

class SavedBearUI : public UIWindow {
 public:
  static void Describe(Type<SavedBearUI>& type);
  void OnBearSaved(BearCage* openedCage, bool isHive);
  void ResumeLevel();
};

}  // namespace Qel
