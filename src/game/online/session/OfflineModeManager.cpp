/*
 * Retries offline mode until it starts or a room is joined: a refusal disconnects, and a routine
 * tries again later.
 */
#include "game/online/session/OfflineModeManager.h"

#include "game/core/flow/GameManager.h"

namespace Qel {

void OfflineModeManager::TryStartOfflineMode() {
  if (Net::IsInRoom() || Net::StartOfflineMode()) return;
  Net::Disconnect();
  // The routine runs on the game because this static method has no component of its own.
  if (QelBehaviour::game) QelBehaviour::game->StartRoutine(WaitForDisconnect());
}

Routine OfflineModeManager::WaitForDisconnect() {
  do {
    co_await NextFrame();
  } while (Net::State() != NetState::Disconnected && !Net::IsOfflineMode());
  TryStartOfflineMode();
}

void OfflineModeManager::OnConnectedToMaster() {
  if (Net::IsOfflineMode() && !Net::IsInRoom()) Net::CreateRoom("offlineMode", {.maxMembers = 1});
}

}  // namespace Qel
