/*
 * Writes a player's name to a world text and an optional overlay text, and tints the highlight by
 * slot.
 */
#include "game/online/sync/PlayerNametag.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/online/session/QELMultiplayerManager.h"

namespace Qel {

void PlayerNametag::Describe(Type<PlayerNametag>& type) {
  type.Field("playerNameOverlayDisplay", &PlayerNametag::playerNameOverlayDisplay)
      .Field("playerNameWorldDisplay", &PlayerNametag::playerNameWorldDisplay, Required)
      .Field("colorHighlightImage", &PlayerNametag::colorHighlightImage, Required);
}

void PlayerNametag::SetPlayerName(const std::string& name, int slot) {
  // The only field tested, because Describe marks the other two as required.
  if (playerNameOverlayDisplay) playerNameOverlayDisplay->SetText(name);
  playerNameWorldDisplay->SetText(name);
  colorHighlightImage->color = QELMultiplayerManager::GetPlayerColor(slot);
}

}  // namespace Qel
