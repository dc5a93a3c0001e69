/*
 * Gathers the scene's cages and keys into two maps when it is created, reports ids that do not
 * pair up, and gives each cage the shape of its key. FindCage answers from the same map later on.
 * When a player leaves, the key map is checked against what that player holds, and each match is
 * respawned.
 */
#include "game/world/cages/CageKeyManager.h"

#include "engine/base/Log.h"
#include "engine/content/Assets.h"
#include "engine/world/Scene.h"
#include "game/creatures/bosses/BossBase.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerBearController.h"
#include "game/world/cages/BearCage.h"
#include "game/world/collectibles/CageKey.h"
#include "game/world/collectibles/KeysManager.h"

namespace Qel {
namespace {

// The member pointer names the field that holds the id, so one function serves both cages and
// keys.
template <class T>
void AddById(const Object& root, int T::*id, std::map<int, Ref<T>>& map) {
  // Objects that are switched off are taken too, so a cage or key that appears later is already
  // known.
  for (T* found : root.GetAllInChildren<T>(Inactive::Include)) {
    // emplace keeps the first object with an id. A second one is logged and stays out of the map,
    // so lookups never return it.
    if (!map.emplace(found->*id, found).second) {
      Log::Error("{}: the id {} is used twice", found->LogName(), found->*id);
    }
  }
}

}  // namespace

void CageKeyManager::Describe(Type<CageKeyManager>& type) {
  type.Field("shapeDataList", &CageKeyManager::shapeDataList, Required);
}

void CageKeyManager::OnCreate() {
  FindCagesAndKeys();
  CheckPairs();
  for (const auto& [id, cage] : cages) cage->ShowKeyShape(shapeDataList->GetShapeDataFromKeyId(id));
}

void CageKeyManager::OnStart() {
  NetworkPlayerController::OnPlayerLeaveGame.Subscribe(this, &CageKeyManager::ReturnKeysOf);
}

void CageKeyManager::FindCagesAndKeys() {
  for (const Object* root : GetObject().GetScene().Roots()) {
    AddById(*root, &BearCage::bearID, cages);
    AddById(*root, &CageKey::keyID, keys);
  }
}

void CageKeyManager::CheckPairs() const {
  for (const auto& [id, cage] : cages) {
    // A cage that uses no key may stand alone, while a key without a cage is an error in any case.
    if (cage->isUsingKey && !keys.contains(id)) Log::Error("The cage of bear {} has no key", id);
  }
  for (const auto& [id, key] : keys) {
    if (!cages.contains(id)) Log::Error("The key {} has no cage", id);
  }
}

BearCage* CageKeyManager::FindCage(int bearId) const {
  const auto found = cages.find(bearId);
  return found == cages.end() ? nullptr : found->second.Get();
}

void CageKeyManager::ReturnKeysOf(const NetworkPlayerController& leavingPlayer) {
  const PlayerBearController* bear = leavingPlayer.playerController;
  // A player can leave without a bear or a key store, and then there is nothing to put back.
  if (!bear || !bear->keysManager) return;
  for (const auto& [id, key] : keys) {
    // The map keeps its entry when a key object is gone, hence the test before use.
    if (!key || !bear->keysManager->HasKey(id)) continue;
    key->Respawn();
    BossBase::RememberReturnedKey(*key);
  }
}

}  // namespace Qel
