// Switches off what the player has left behind.
#pragma once

#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class UnloadObjectsTrigger : public PlayerTrigger {
 public:
  void UnloadObjects() {}
};

}  // namespace Qel
