// A chest that holds something to wear.
#pragma once

#include "game/cosmetics/catalogue/CosmeticWithLevelV2.h"
#include "game/world/collectibles/Chest.h"

namespace Qel {

class CosmeticChest : public Chest {
 public:
  static void Describe(Type<CosmeticChest>& type);

 private:
  bool IsRewardOwned() const override;
  void GetReward() override;
  void CloseWindow() override;

  CosmeticWithLevelV2 cosmeticToUnlockV2;
};

}  // namespace Qel
