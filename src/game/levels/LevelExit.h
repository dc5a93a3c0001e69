// The ring that leads out of a level.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class LevelExit : public QelBehaviour {
 public:
  void OnCancelPlatform() {}

  static inline Ref<LevelExit> currentLevelExit;
};

}  // namespace Qel
