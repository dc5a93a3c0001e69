// What the rest of the game asks of the outfit studio, which has no room yet.
#pragma once

#include "game/core/SingletonBehavior.h"

namespace Qel {

class StudioManager : public SingletonBehavior<StudioManager> {
 public:
  static void TryForceCloseStudio() { isRunning = false; }
  void Exit() { isRunning = false; }

  static inline bool isRunning = false;
};

}  // namespace Qel
