/*
 * Unlocks a wearable item at a set level and presents it in the shared reward window. GetReward
 * switches the local player off, shows the item, opens the window and then writes the save.
 * CloseWindow adds the hiding of the cursor to what the base chest does.
 */
#include "game/world/collectibles/CosmeticChest.h"

#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/SaveGame.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/ui/UINavManager.h"
#include "game/core/ui/UIWindow.h"
#include "game/cosmetics/CosmeticDisplayer.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void CosmeticChest::Describe(Type<CosmeticChest>& type) {
  type.Extends<Chest>().Field("cosmeticToUnlockV2", &CosmeticChest::cosmeticToUnlockV2, Required);
}

bool CosmeticChest::IsRewardOwned() const {
  // A higher level counts as owned too: with level 3 in the save, a chest for level 2 holds
  // nothing new.
  return gameSaveData().GetCosmeticUnlockLevel(cosmeticToUnlockV2.data) >= cosmeticToUnlockV2.level;
}

void CosmeticChest::GetReward() {
  const auto [item, level] = cosmeticToUnlockV2;
  if (localPlayer) localPlayer->SetActive(false);
  RemoveBubble();
  // An emote chest switches the displayer off for its own window, so it is made active before use.
  game->cosmeticDisplayer->GetObject().SetActive(true);
  game->cosmeticDisplayer->SetItemDisplay(item, level);
  game->rewardResultText->SetText(LanguageManager::GetText("ui_cosm_new") + "\n" +
                                  item->GetDisplayName());
  game->rewardWindow->ShowWindowAnimated(true);
  CloseWindowOnCancel();
  // Written only when the saved level is lower, so that a chest for level 1 does not replace a
  // saved 3.
  if (!IsRewardOwned()) gameSaveData().SetCosmeticUnlockLevel(item, level);
}

void CosmeticChest::CloseWindow() {
  Chest::CloseWindow();
  navManager->ShowCursor(false);
}

}  // namespace Qel
