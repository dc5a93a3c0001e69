// Tells the player, back in the hub, why the party has ended.
#pragma once

#include "game/core/ui/UIWindow.h"

namespace Qel {

class TranslateUIConst;

class DisconnectMessageUI : public UIWindow {
 public:
  static void Describe(Type<DisconnectMessageUI>& type);
  void ShowMessage(const std::string& messageKey);
  void HideMessage();

 private:
  Ref<TranslateUIConst> messageLabel;
};

}  // namespace Qel
