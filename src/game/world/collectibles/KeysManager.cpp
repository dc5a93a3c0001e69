/*
 * Keeps the ids of a bear's keys and has the items in its companion's hands updated after each
 * change. Keys added before SetOwner are kept, but not shown until a later change.
 */
#include "game/world/collectibles/KeysManager.h"

#include "engine/base/Lists.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/ZavoriAnimController.h"

namespace Qel {

void KeysManager::SetOwner(PlayerBearController& owner) { _owner = owner; }

int KeysManager::GetKeyCount() const { return Count(_ownedKeys); }

bool KeysManager::HasKey(int keyId) const { return Contains(_ownedKeys, keyId); }

void KeysManager::AddKey(int keyId) {
  _ownedKeys.push_back(keyId);
  ShowKeys();
}

void KeysManager::RemoveKey(int keyId) {
  // Takes away one key only: 3, 5, 3 without a 3 leaves 5, 3.
  RemoveFirst(_ownedKeys, keyId);
  ShowKeys();
}

void KeysManager::Reset() {
  _ownedKeys.clear();
  ShowKeys();
}

void KeysManager::ShowKeys() {
  if (!_owner || !_owner->zavoriAnimController) return;
  _owner->zavoriAnimController->UpdateHoldItemsAnimation();
}

}  // namespace Qel
