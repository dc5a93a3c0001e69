// Opens a wheel with the emote input where the game manager does not: in the lobby, whose windows
// hide the HUD. It stands on the button that opens the wheel too, and acts only while that button
// is in view and can be pressed.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class Button;
class EmoteWheelUI;

class EmoteWheelOpener : public QelBehaviour {
 public:
  static void Describe(Type<EmoteWheelOpener>& type);
  void OnEarlyFrame() override;

 private:
  Ref<EmoteWheelUI> emoteWheel;
  Ref<Button> button;
};

}  // namespace Qel
