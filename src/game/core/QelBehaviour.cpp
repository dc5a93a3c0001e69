/*
 * Picks the save slot a component works on; the host's needs both an online session and a living
 * multiplayer manager, otherwise the local one serves.
 */
#include "game/core/QelBehaviour.h"

#include "game/core/save/SaveManager.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELSessionManager.h"

namespace Qel {

SaveGame& QelBehaviour::gameSaveData() { return SaveManager::GetCurrentSave(); }

SaveGame& QelBehaviour::hostSaveData() {
  const auto& party = QELMultiplayerManager::instance;
  return QELSessionManager::IsOnline() && party ? party->GetHostSavedData() : gameSaveData();
}

}  // namespace Qel
