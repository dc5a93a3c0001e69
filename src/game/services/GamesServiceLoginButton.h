// Shows whether the player is signed in.
#pragma once

#include "game/core/QelBehaviour.h"
#include "game/services/GamesServiceManager.h"

namespace Qel {

class GamesServiceLoginButton : public QelBehaviour {
 public:
  void SetButtonState(GamesServiceManager::AuthenticationState) {}
};

}  // namespace Qel
