/*
 * Says whether finds are kept, going by the level's number first and the manager's type second.
 */
#include "game/core/progression/LevelRecord.h"

#include "game/core/flow/GameManager.h"

namespace Qel {

bool LevelRecord::IsKept() {
  const GameManager* game = QelBehaviour::game;
  return GameManager::GetNumberInCurrentLevelName() >= 1 ||
         (game && game->levelType == GameManager::LevelType::Hive);
}

}  // namespace Qel
