// The screens of the lobby.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class KickConfirmUI;

class LobbyUIManager : public QelBehaviour {
 public:
  void ShowKickDialog(bool /*show*/) {}

  Ref<KickConfirmUI> kickDialog;
};

}  // namespace Qel
