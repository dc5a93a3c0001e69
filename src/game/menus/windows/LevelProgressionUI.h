// How much of a level has been found.
#pragma once

#include "game/core/QelBehaviour.h"
#include "game/core/progression/LevelsDataManager.h"

namespace Qel {

class LevelProgressionUI : public QelBehaviour {
 public:
  void UpdateProgressDisplay() {}
  void UpdateProgressDisplay(const LevelData*) {}
};

}  // namespace Qel
