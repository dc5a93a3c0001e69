// A platform in the hub from which a level is started.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class LevelEntrance : public QelBehaviour {
 public:
  void ApplyStartPlatform() {}
  void ForceLocalPlayerToExitPlatform() {}
};

}  // namespace Qel
