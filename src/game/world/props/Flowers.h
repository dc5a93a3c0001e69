// A patch that is trodden flat, and springs back.
#pragma once

#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class Flowers : public PlayerTrigger {
 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void OnPlayerExit(PlayerControllerBase* exitingPlayer) override;
};

}  // namespace Qel
