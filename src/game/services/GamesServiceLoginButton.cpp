/*
 * Turns a sign-in state into the look of one button: its background colour, its label's
 * translation key and whether it can be pressed. The caller passes the state in; nothing here asks
 * the games service for it.
 */
#include "game/services/GamesServiceLoginButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Type.h"
#include "game/core/text/TranslateUI.h"

namespace Qel {

void GamesServiceLoginButton::Describe(Type<GamesServiceLoginButton>& type) {
  type.Field("loadingColor", &GamesServiceLoginButton::_loadingColor)
      .Field("loggedInColor", &GamesServiceLoginButton::_loggedInColor)
      .Field("loggedOutColor", &GamesServiceLoginButton::_loggedOutColor)
      .Field("button", &GamesServiceLoginButton::button)
      .Field("backgroundImage", &GamesServiceLoginButton::backgroundImage)
      .Field("label", &GamesServiceLoginButton::label);
}

void GamesServiceLoginButton::SetButtonState(GamesServiceManager::AuthenticationState state) {
  using enum GamesServiceManager::AuthenticationState;
  // Presses are blocked only during loading. This stands before the check for the image and label,
  // so it works even when either of them is missing.
  if (button) button->SetInteractable(state != Loading);
  if (!backgroundImage || !label) return;
  switch (state) {
    case LoggedOut:
      backgroundImage->SetColor(_loggedOutColor);
      label->UpdateKey("ui_disconnected");
      break;
    case LoggedIn:
      backgroundImage->SetColor(_loggedInColor);
      label->UpdateKey("ui_connected");
      break;
    case Loading:
      backgroundImage->SetColor(_loadingColor);
      label->UpdateKey("ui_loading_games_service");
      break;
  }
}

}  // namespace Qel
