// A volume that counts the living bears inside it against the players in the room, so that a way
// on can wait for the whole party.
#pragma once

#include "engine/base/Event.h"
#include "engine/world/SceneEvent.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class PlayersProximityController : public PlayerTrigger {
 public:
  static void Describe(Type<PlayersProximityController>& type);
  void OnStep() override;

  void UpdateProximity();
  int GetAlivePlayerCount() const;

  /// The living bears inside, and the players in the room.
  Event<int, int> OnPlayerCountUpdated;
  SceneEvent<bool> onAllPlayersInProximity;

 private:
  void OnPlayerEnter(PlayerControllerBase&) override { UpdateProximity(); }
  void OnPlayerExit(PlayerControllerBase*) override { UpdateProximity(); }
  bool IsAnyPlayerInsideDead() const;

  int _lastProximityPlayersCount = 0;
  int _lastMaxPlayersCount = 1;
  bool _wasAnyPlayerInsideDead = false;
};

}  // namespace Qel
