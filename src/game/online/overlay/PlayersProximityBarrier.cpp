/*
 * Shows or hides a barrier and its optional label by comparing the bears counted with the bears
 * needed. The start subscribes to the controller's count event, then applies a first state by
 * hand.
 */
#include "game/online/overlay/PlayersProximityBarrier.h"

#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/online/overlay/PlayersProximityController.h"
#include "game/online/session/QELSessionManager.h"

namespace Qel {

void PlayersProximityBarrier::Describe(Type<PlayersProximityBarrier>& type) {
  using Self = PlayersProximityBarrier;
  type.Field("playersProximityController", &Self::playersProximityController, Required)
      .Field("barrier", &Self::barrier, Required)
      .Field("barrierText", &Self::barrierText);
}

void PlayersProximityBarrier::OnStart() {
  playersProximityController->OnPlayerCountUpdated.Subscribe(
      this, &PlayersProximityBarrier::OnProximityControllerUpdated);
  // The controller starts from 0 of 1 and raises nothing while that holds, so waiting for its
  // event could leave the barrier unset. Without a game, 0 < 0 fails and the barrier is hidden.
  const int alive = game ? static_cast<int>(game->GetAlivePlayerCharactersList().size()) : 0;
  OnProximityControllerUpdated(0, alive);
}

void PlayersProximityBarrier::OnProximityControllerUpdated(int proximityPlayersCount,
                                                           int maxPlayersCount) {
  const bool isShown = proximityPlayersCount < maxPlayersCount && QELSessionManager::IsOnline();
  barrier->SetActive(isShown);
  if (!barrierText) return;
  barrierText->GetObject().SetActive(isShown);
  // With 1 of 4 inside, the text asks for 3 more.
  if (isShown)
    barrierText->SetText(
        fmt::format("{0} more players to open", maxPlayersCount - proximityPlayersCount));
}

}  // namespace Qel
