// What the rest of the game asks of the arcade, which has no scene yet.
#pragma once

#include "game/core/SingletonBehavior.h"

namespace Qel {

class ArcadeManager : public SingletonBehavior<ArcadeManager> {
 public:
  void TeleportPlayerToExit() {}
  void ResetArcadeGames() {}
};

}  // namespace Qel
