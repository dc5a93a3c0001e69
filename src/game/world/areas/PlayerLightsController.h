// A dark place in which every bear, the local one and the others alike, carries a light of its own
// for as long as it is inside.
#pragma once

#include <unordered_map>

#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class PlayerLightsController : public PlayerTrigger {
 public:
  static void Describe(Type<PlayerLightsController>& type);
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void OnPlayerExit(PlayerControllerBase* exitingPlayer) override;
  /// Those of players who have vanished, whose lights went with them or are left behind.
  void DropVanishedPlayers();

  Ref<Object> lightTemplate;  // kept switched off; each bear gets a copy
  std::unordered_map<Ref<PlayerControllerBase>, Ref<Object>> _lightsClones;
};

}  // namespace Qel
