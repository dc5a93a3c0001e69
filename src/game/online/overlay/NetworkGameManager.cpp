#include "game/online/overlay/NetworkGameManager.h"

#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"

namespace Qel {

void NetworkGameManager::Describe(Type<NetworkGameManager>& type) {
  type.Extends<QelNetBehaviour>()
      .With(RemoteCall("RpcRestartLevel", &NetworkGameManager::RpcRestartLevel))
      .With(RemoteCall("RpcGoToHub", &NetworkGameManager::RpcGoToHub));
}

void NetworkGameManager::SendRestartLevel() {
  if (IsFirstReachableController()) Rpc(RpcTarget::All, &NetworkGameManager::RpcRestartLevel);
}

void NetworkGameManager::SendGoToHub() {
  if (IsFirstReachableController()) Rpc(RpcTarget::All, &NetworkGameManager::RpcGoToHub);
}

void NetworkGameManager::RpcRestartLevel() { game->ApplyRestartLevel(); }
void NetworkGameManager::RpcGoToHub() { game->ApplyGoToHub(); }

}  // namespace Qel
