// Shows on the title screen whether the player is signed in to the games service.
#pragma once

#include "engine/base/Color.h"
#include "game/core/QelBehaviour.h"
#include "game/services/GamesServiceManager.h"

namespace Qel {

class Button;
class Image;
class TranslateUI;

class GamesServiceLoginButton : public QelBehaviour {
 public:
  static void Describe(Type<GamesServiceLoginButton>& type);
  void SetButtonState(GamesServiceManager::AuthenticationState state);

 private:
  Color _loadingColor{0.5f, 0.5f, 0.65f, 1};
  Color _loggedInColor{0, 0.9f, 0, 1};
  Color _loggedOutColor{0.8f, 0.1f, 0.1f, 1};
  Ref<Button> button;
  Ref<Image> backgroundImage;
  Ref<TranslateUI> label;
};

}  // namespace Qel
