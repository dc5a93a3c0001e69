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
  /// Anyone may ask.
  void RequestClimbChallengeLoad(bool requestLoad);

 private:
  void RpcRestartLevel();
  void RpcGoToHub();
  void RpcLoadClimbChallenge(bool requestLoad);
};

}  // namespace Qel
