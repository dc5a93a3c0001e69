/*
 * Opens a window with a translated message and holds a player UI rule for as long as it is up.
 * Each ShowMessage needs a HideMessage, which lifts that rule again.
 */
#include "game/menus/windows/DisconnectMessageUI.h"

#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/text/TranslateUI.h"
#include "game/core/ui/UINavManager.h"

namespace Qel {
namespace {

// Adding and removing must use the same key, or the rule would stay in force after the window has
// closed.
constexpr const char* HUD_RULE = "disconnect";

}  // namespace

void DisconnectMessageUI::Describe(Type<DisconnectMessageUI>& type) {
  type.Extends<UIWindow>()
      .Field("messageLabel", &DisconnectMessageUI::messageLabel)
      .Operation("HideMessage", &DisconnectMessageUI::HideMessage);
}

void DisconnectMessageUI::ShowMessage(const std::string& messageKey) {
  ShowWindow(true);
  if (messageLabel) messageLabel->UpdateConstText(LanguageManager::GetText(messageKey));
  game->AddRemovedPlayerUiRule(HUD_RULE);
}

void DisconnectMessageUI::HideMessage() {
  ShowWindow(false);
  if (navManager) navManager->ShowCursor(false);
  game->RemoveRemovedPlayerUiRule(HUD_RULE);
}

}  // namespace Qel
