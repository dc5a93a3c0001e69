// Fades a panel of a scene's own screens out for as long as the pause menu is open, so that the
// menu, which is drawn on the game's screen beneath them, is never covered.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class CanvasGroup;

class HiddenWhilePaused : public QelBehaviour {
 public:
  static void Describe(Type<HiddenWhilePaused>& type);
  void OnFrame() override;

 private:
  Ref<CanvasGroup> group;  // on the panel itself
};

}  // namespace Qel
