// Whatever a bear is dressed in here, it leaves in what it wore when it came.
#pragma once

#include <unordered_map>

#include "game/cosmetics/catalogue/CosmeticWithLevelV2.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class OutfitOverrideArea : public PlayerTrigger {
 public:
  /// Dresses those inside as they came. Unlike other triggers, it goes on listing them.
  void OnDisable() override;
  void RevertOutfit(PlayerBearController& bear) const;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void OnPlayerExit(PlayerControllerBase* exitingPlayer) override;

  std::unordered_map<Ref<PlayerBearController>, Outfit> _savedOutfits;
};

}  // namespace Qel
