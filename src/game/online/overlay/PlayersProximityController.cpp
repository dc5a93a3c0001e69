#include "game/online/overlay/PlayersProximityController.h"

#include "engine/net/Net.h"
#include "engine/world/Type.h"
#include "game/online/session/QELSessionManager.h"
#include "game/player/PlayerControllerBase.h"

namespace Qel {

void PlayersProximityController::Describe(Type<PlayersProximityController>& type) {
  type.Extends<PlayerTrigger>().Field("onAllPlayersInProximity",
                                      &PlayersProximityController::onAllPlayersInProximity);
}

int PlayersProximityController::GetAlivePlayerCount() const {
  int alive = 0;
  for (const PlayerControllerBase* player : PlayersInTrigger()) {
    if (!player->IsPlayerDead()) ++alive;
  }
  return alive;
}

bool PlayersProximityController::IsAnyPlayerInsideDead() const {
  for (const PlayerControllerBase* player : PlayersInTrigger()) {
    if (player->IsPlayerDead()) return true;
  }
  return false;
}

// A bear that dies or comes back to life inside sends no enter or exit; the step after the last
// dead one revives counts too, or the way would stay shut.
void PlayersProximityController::OnStep() {
  const bool isAnyDead = IsAnyPlayerInsideDead();
  if (isAnyDead || _wasAnyPlayerInsideDead) UpdateProximity();
  _wasAnyPlayerInsideDead = isAnyDead;
}

void PlayersProximityController::UpdateProximity() {
  const int alive = GetAlivePlayerCount();
  const int total =
      Net::IsInRoom() ? static_cast<int>(QELSessionManager::GetActivePlayersInRoom().size()) : 1;
  if (total == _lastMaxPlayersCount && alive == _lastProximityPlayersCount) return;
  OnPlayerCountUpdated.Raise(alive, total);
  _lastProximityPlayersCount = alive;
  _lastMaxPlayersCount = total;
  onAllPlayersInProximity.Raise(alive >= total);
}

}  // namespace Qel
