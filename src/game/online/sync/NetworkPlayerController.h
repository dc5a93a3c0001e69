// Keeps a bear in step across the room.
#pragma once

#include "game/online/session/QelNetBehaviour.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

class NetworkPlayerController : public QelNetBehaviour {
 public:
  void OnCreate() override { playerController = Get<PlayerBearController>(); }
  void UpdatePlayerId() {}

  Ref<PlayerBearController> playerController;

 private:
  void OnNetworkStart() override {
    if (View().IsMine()) playerController->SetLocalPlayer();
    GetObject().KeepAcrossLoads();
  }
};

}  // namespace Qel
