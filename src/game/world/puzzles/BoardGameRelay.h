// Base of what shares a board game with the room: the controller of its view decides every move and
// tells the others, who only replay it. Outside a room each client decides for itself.
#pragma once

#include "game/online/session/QelNetBehaviour.h"

namespace Qel {

class BoardGameRelay : public QelNetBehaviour {
 public:
  void OnMasterSwitched(RoomMember&) override { SetLocallyControlled(View().IsMine()); }

 protected:
  virtual void SetLocallyControlled(bool isControlled) = 0;
  /// Whether a received move is one to replay.
  bool IsFromController(const MessageInfo& info) const {
    return !View().IsMine() && &info.sender == View().Controller();
  }

 private:
  void OnNetworkStart() override { SetLocallyControlled(View().IsMine()); }
  void OnNetworkStop() override { SetLocallyControlled(true); }
};

}  // namespace Qel
