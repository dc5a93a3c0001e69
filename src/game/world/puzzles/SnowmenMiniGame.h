// Unlocks a chest once every snowman is knocked over.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class SnowmenMiniGame : public QelBehaviour {
 public:
  void CheckWin() {}
};

}  // namespace Qel
