/*
 * Writes the game's version and platform into a label once, at the start.
 */
#include "game/menus/title/GameVersionInfoText.h"

#include <fmt/core.h>

#include "engine/app/App.h"
#include "engine/platform/Desktop.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/save/SaveManager.h"

namespace Qel {

void GameVersionInfoText::Describe(Type<GameVersionInfoText>& type) {
  type.Field("label", &GameVersionInfoText::label, Required)
      .Field("speedrunModeOnly", &GameVersionInfoText::speedrunModeOnly);
}

void GameVersionInfoText::OnStart() {
  // A label meant for speedruns hides its whole object on other saves. The save is checked only
  // here, so a later change of save does not bring it back.
  if (speedrunModeOnly && !SaveManager::isPlayingOnSpeedrunSave)
    return GetObject().SetActive(false);
  label->SetText(
      fmt::format("Quelmoor - Version {} ({})", App::Version(), Desktop::PlatformName()));
}

}  // namespace Qel
