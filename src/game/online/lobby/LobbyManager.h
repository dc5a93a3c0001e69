// Where a party gathers.
#pragma once

#include "engine/base/Event.h"
#include "game/core/SingletonBehavior.h"

namespace Qel {

class LobbyUIManager;

class LobbyManager : public SingletonBehavior<LobbyManager> {
 public:
  static bool IsInLobby() { return false; }

  /// The seconds left; 0 when the countdown is stopped.
  Event<int> OnLobbyCountdownTick;
  Ref<LobbyUIManager> uiManager;
};

}  // namespace Qel
