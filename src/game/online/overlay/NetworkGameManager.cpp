/*
 * Passes decisions about the whole level to the members as remote calls, and each receiver applies
 * them to its own GameManager or HubManager. Restart and return to the hub are sent only where
 * IsFirstReachableController holds, so a vote that every client acts on does not set off the same
 * call many times. The climb challenge request has no such gate.
 */
#include "game/online/overlay/NetworkGameManager.h"

#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/levels/hub/HubManager.h"

namespace Qel {

void NetworkGameManager::Describe(Type<NetworkGameManager>& type) {
  type.Extends<QelNetBehaviour>()
      .With(RemoteCall("RpcRestartLevel", &NetworkGameManager::RpcRestartLevel))
      .With(RemoteCall("RpcGoToHub", &NetworkGameManager::RpcGoToHub))
      .With(RemoteCall("RpcLoadClimbChallenge", &NetworkGameManager::RpcLoadClimbChallenge));
}

void NetworkGameManager::SendRestartLevel() {
  if (IsFirstReachableController()) Rpc(RpcTarget::All, &NetworkGameManager::RpcRestartLevel);
}

void NetworkGameManager::SendGoToHub() {
  if (IsFirstReachableController()) Rpc(RpcTarget::All, &NetworkGameManager::RpcGoToHub);
}

void NetworkGameManager::RpcRestartLevel() { game->ApplyRestartLevel(); }
void NetworkGameManager::RpcGoToHub() { game->ApplyGoToHub(); }

void NetworkGameManager::RequestClimbChallengeLoad(bool requestLoad) {
  Rpc(RpcTarget::All, &NetworkGameManager::RpcLoadClimbChallenge, requestLoad);
}

void NetworkGameManager::RpcLoadClimbChallenge(bool requestLoad) {
  HubManager* hub = HubManager::instance;
  // A member may receive this with no hub loaded or in another kind of level, and then drops it.
  if (!hub || game->levelType != GameManager::LevelType::Hub) return;
  requestLoad ? hub->StartClimbChallenge() : hub->ExitClimbChallenge();
}

}  // namespace Qel
