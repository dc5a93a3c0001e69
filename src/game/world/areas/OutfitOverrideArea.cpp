/*
 * Saves a bear's outfit as it enters and puts it back on when it leaves, when the area is
 * disabled, or when a caller asks through RevertOutfit.
 */
#include "game/world/areas/OutfitOverrideArea.h"

#include "game/cosmetics/BearCosmetics.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void OutfitOverrideArea::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (auto* bear = dynamic_cast<PlayerBearController*>(&enteringPlayer)) {
    // Each entry overwrites the outfit of the last visit.
    _savedOutfits[bear] = bear->cosmeticsController->GetAllEquippedItems();
  }
}

void OutfitOverrideArea::OnPlayerExit(PlayerControllerBase* exitingPlayer) {
  if (auto* bear = dynamic_cast<PlayerBearController*>(exitingPlayer)) RevertOutfit(*bear);
}

void OutfitOverrideArea::OnDisable() {
  for (PlayerControllerBase* player : PlayersInTrigger()) OnPlayerExit(player);
}

// The saved outfit stays in the map, so reverting twice does no harm; a bear that never entered is
// left as it is.
void OutfitOverrideArea::RevertOutfit(PlayerBearController& bear) const {
  const auto saved = _savedOutfits.find(&bear);
  if (saved != _savedOutfits.end()) bear.cosmeticsController->SetOutfit(saved->second);
}

}  // namespace Qel
