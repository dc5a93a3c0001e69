// Tells the player, back in the hub, why the party has ended.
#pragma once

#include "game/core/ui/UIWindow.h"

namespace Qel {

class DisconnectMessageUI : public UIWindow {
 public:
  void ShowMessage(const std::string& /*messageKey*/) {}
};

}  // namespace Qel
