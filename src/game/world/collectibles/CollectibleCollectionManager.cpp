/*
 * Settles over the network who gets each collectible. A local touch sends the collectible's number
 * to the first reachable controller, which checks it and has every client apply the pickup. A
 * client that joins later asks for a string of ones and zeros and applies what it lacks, without a
 * player. The numbers are positions in collectibleObjects, so the list must keep the same order on
 * all clients and may not lose entries.
 */
#include "game/world/collectibles/CollectibleCollectionManager.h"

#include "engine/base/Lists.h"
#include "engine/world/Scene.h"
#include "engine/world/Type.h"
#include "game/online/session/QELNetUtils.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerBearController.h"
#include "game/world/collectibles/Collectible.h"

namespace Qel {

using Manager = CollectibleCollectionManager;

void Manager::Describe(Type<Manager>& type) {
  type.With(RemoteCall("RpcRequestCollectObject", &Manager::RpcRequestCollectObject))
      .With(RemoteCall("RpcApplyCollectObject", &Manager::RpcApplyCollectObject))
      .With(RemoteCall("RpcRequestCollectedObjectList", &Manager::RpcRequestCollectedObjectList))
      .With(RemoteCall("RpcUpdateCollectedObjectList", &Manager::RpcUpdateCollectedObjectList));
}

void Manager::OnCreate() {
  for (const Object* root : GetObject().GetScene().Roots()) {
    // Inactive ones are numbered too. If one were hidden on a single client and left out there,
    // the numbers after it would no longer agree.
    for (Collectible* collectible : root->GetAllInChildren<Collectible>(Inactive::Include)) {
      collectible->collectibleManager = this;
      collectible->uniqueId = Count(collectibleObjects);
      collectibleObjects.emplace_back(collectible);
    }
  }
}

// The number may come from another client, so it is checked against the list before use. An entry
// that is no longer there counts as unavailable.
bool Manager::IsAvailable(int collectibleId) const {
  if (!HasIndex(collectibleObjects, collectibleId)) return false;
  const Collectible* collectible = collectibleObjects[collectibleId];
  return collectible && !collectible->IsCollected();
}

// Pickups

void Manager::HandleObjectCollected(Collectible& collectedObject,
                                    PlayerControllerBase& collectingPlayer) {
  // Other players' bears touch it on this client as well, but the request is left to their own
  // clients.
  if (collectedObject.IsCollected() || !collectingPlayer.IsLocalPlayer()) return;
  auto* networkPlayer = collectingPlayer.Get<NetworkPlayerController>();
  // Without a network part there is nobody to ask, so the pickup applies at once.
  if (!networkPlayer) {
    collectedObject.ApplyCollectObject(&collectingPlayer);
  } else if (networkPlayer->View().Owner()) {
    SendRpcToFirstReachableController(&Manager::RpcRequestCollectObject, collectedObject.uniqueId,
                                      networkPlayer);
  }
}

void Manager::RpcRequestCollectObject(int collectibleId, NetworkPlayerController* collectingPlayer,
                                      const MessageInfo& info) {
  if (!IsFirstReachableController() || !IsCollectRequestValid(collectibleId, collectingPlayer))
    return;
  // A client can ask only for the bear that it owns.
  if (collectingPlayer->View().Owner() != &info.sender) return;
  // This client's share of the call runs at once, so a second request finds it taken.
  Rpc(RpcTarget::All, &Manager::RpcApplyCollectObject, collectibleId, collectingPlayer);
}

// From any sender: every client decides for itself while the controller is silent.
void Manager::RpcApplyCollectObject(int collectibleId, NetworkPlayerController* collectingPlayer) {
  // Checked again against this client's own state: if two calls come for one collectible, the
  // second ends here and it is not counted twice.
  if (!IsCollectRequestValid(collectibleId, collectingPlayer)) return;
  _isAnyObjectCollected = true;
  collectibleObjects[collectibleId]->ApplyCollectObject(collectingPlayer->playerController);
}

// Joining late

void Manager::OnNetworkStart() {
  if (!View().IsMine()) SendRpcToFirstReachableController(&Manager::RpcRequestCollectedObjectList);
}

void Manager::RpcRequestCollectedObjectList(const MessageInfo& info) {
  // No answer means that this client knows of nothing taken.
  if (!_isAnyObjectCollected) return;
  Rpc(info.sender, &Manager::RpcUpdateCollectedObjectList, GetCollectedObjectString());
}

void Manager::RpcUpdateCollectedObjectList(std::string collectedObjectsString,
                                           const MessageInfo& info) {
  if (!QELNetUtils::IsRpcTooOld(info)) SetCollectedObjects(collectedObjectsString);
}

std::string Manager::GetCollectedObjectString() const {
  std::string collected;
  for (const Collectible* collectible : collectibleObjects) {
    // A missing entry still writes its '0', so that the characters after it keep their numbers.
    // With only number 2 of four taken, the result is 0010.
    collected += collectible && collectible->IsCollected() ? '1' : '0';
  }
  return collected;
}

void Manager::SetCollectedObjects(std::string_view collectedObjectsString) {
  for (int id = 0; id < Count(collectedObjectsString); ++id) {
    // IsAvailable also covers a string longer than the list, and skips what this client has
    // already applied.
    if (collectedObjectsString[id] != '1' || !IsAvailable(id)) continue;
    _isAnyObjectCollected = true;  // this client may have to tell the next one
    collectibleObjects[id]->ApplyCollectObject(nullptr);
  }
}

}  // namespace Qel
