// Carries what concerns the whole level to every member.
#pragma once

#include "game/online/session/QelNetBehaviour.h"

namespace Qel {

class NetworkGameManager : public QelNetBehaviour {
 public:
  static void Describe(Type<NetworkGameManager>& type);

  // Everyone calls these after a vote; only the client that decides is heard.
  void SendRestartLevel();
  void SendGoToHub();

 private:
  void RpcRestartLevel();
  void RpcGoToHub();
};

}  // namespace Qel
