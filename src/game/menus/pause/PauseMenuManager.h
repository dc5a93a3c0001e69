// The pause menu.
#pragma once

#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Button;
class CanvasGroup;

class PauseMenuManager : public QelBehaviour {
 public:
  void EnablePauseMenu(bool enable) { OnTogglePauseMenu.Raise(enable); }
  void CloseAllDialog() {}

  static inline Event<bool> OnTogglePauseMenu;
  Ref<Button> restartButton;
  Ref<CanvasGroup> hideableInputs;
};

}  // namespace Qel
