// A volume that prompts the local player, and raises an event when anyone inside presses attack.
#pragma once

#include "engine/world/SceneEvent.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class InteractionHelper;

class InteractionTrigger : public PlayerTrigger {
 public:
  static void Describe(Type<InteractionTrigger>& type);
  void OnStart() override;
  void OnStep() override;

  /// After the next step. They count again once they have entered afresh.
  void ForcePlayersOutOfRange();

  SceneEvent<Ref<PlayerControllerBase>> onPlayerInteract;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void OnPlayerExit(PlayerControllerBase* exitingPlayer) override;

  Ref<InteractionHelper> interactionHelper;
  /// For what must happen once for the whole room, which the local player's game asks for.
  bool onlyListenForLocalPlayer = false;
};

}  // namespace Qel
