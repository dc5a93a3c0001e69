#include "game/cosmetics/emotes/EmoteWheelOpener.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/cosmetics/emotes/EmoteWheelUI.h"

namespace Qel {

void EmoteWheelOpener::Describe(Type<EmoteWheelOpener>& type) {
  type.Field("emoteWheel", &EmoteWheelOpener::emoteWheel, Required)
      .Field("button", &EmoteWheelOpener::button, Required);
}

// Before the interface hears the frame's presses: on a gamepad the emote input is also a move of
// the selection, which the opened wheel keeps from the windows.
void EmoteWheelOpener::OnEarlyFrame() {
  if (!Input::WasPressed("Emote") || LevelLoader::areInputBlocked || emoteWheel->IsActive() ||
      GameManager::isGamePaused)
    return;
  // Not from under a dialog that covers the button.
  const Vec2 centre = button->GetRect().WorldCenter();
  const Object* front = EventSystem::ObjectAt(centre);
  if (!button->IsInteractable() || !front || !front->IsWithin(button->GetObject())) return;
  emoteWheel->TogglePanel();
}

}  // namespace Qel
