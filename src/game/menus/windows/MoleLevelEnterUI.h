// Asks before going into or out of a mole level.
#pragma once

#include "game/core/ui/UIWindow.h"

namespace Qel {

class LevelTransitionTrigger;

class MoleLevelEnterUI : public UIWindow {
 public:
  void DisplayMoleLevelTransitionDialog(LevelTransitionTrigger&) {}
};

}  // namespace Qel
