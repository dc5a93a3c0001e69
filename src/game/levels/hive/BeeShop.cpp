/*
 * Offers six cosmetics as rewards for goals in the local save, and lets the local bear try the
 * earned ones on. Opening builds the goals on the first call, remembers the saved outfit and
 * selects the first item; each later selection or equip asks the goal again. A goal, its display
 * and its selection index share one position in their lists, so their order must stay in step.
 * Worn items live in the bear's cosmetics controller and reach the save when the shop closes,
 * either as they are or after the remembered outfit is put back.
 */
#include "game/levels/hive/BeeShop.h"

#include "engine/base/Lists.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/progression/BearsData.h"
#include "game/core/save/SaveGame.h"
#include "game/core/save/SaveManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/ui/UINavManager.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/CosmeticDisplayer.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"

namespace Qel {
namespace {

constexpr std::string_view HUD_RULE = "beeshop";

// Null when there is no local bear or it has no cosmetics controller, so each caller checks before
// use.
BearCosmetics* LocalCosmetics() {
  return QelBehaviour::localPlayer ? QelBehaviour::localPlayer->cosmeticsController.Get() : nullptr;
}

}  // namespace

// Requirements

BeeShopRequirement::BeeShopRequirement(std::string_view itemName, std::string unlockText)
    : _cosmeticData(CosmeticManagerV2::TryGetCosmeticByName(itemName)),
      unlockText(std::move(unlockText)) {}

// The key is looked up on every call, so the stored text stays a key and the result is a fresh
// string.
std::string BeeShopRequirement::ToString() const { return LanguageManager::GetText(unlockText); }

SaveBearRequirement::SaveBearRequirement(std::string_view itemName, int levelId,
                                         std::string levelName)
    : BeeShopRequirement(itemName, "hive_task_level"),
      _levelID(levelId),
      _levelName(std::move(levelName)) {}

// One sentence with a levelName slot serves all the level goals. The base class fetches it, and
// the slot is then filled in this copy only.
std::string SaveBearRequirement::ToString() const {
  std::string text = BeeShopRequirement::ToString();
  LanguageManager::TryReplaceVariable(text, "levelName", _levelName);
  return text;
}

bool SaveBearRequirement::IsUnlocked() const {
  // At least eight saved bears are needed in that level, so a count of 7 keeps the item locked.
  return SaveManager::GetCurrentSave().GetSavedBearsCountInLevel(_levelID) >= BEARS_PER_LEVEL;
}

bool FinishGameRequirement::IsUnlocked() const {
  return SaveManager::GetCurrentSave().HasBeatenFinalBoss();
}

bool GoldBearsRequirement::IsUnlocked() const {
  // Compares two totals rather than checking bear by bear: the save's gold medal count against the
  // number of bears.
  return SaveManager::GetCurrentSave().GetTotalGoldMedalCount() >= BearsData::GetBearCount();
}

// The shop

void BeeShop::Describe(Type<BeeShop>& type) {
  type.Field("shopUI", &BeeShop::shopUI, Required)
      .Field("itemDisplays", &BeeShop::itemDisplays)
      .Field("requirementItemDisplay", &BeeShop::requirementItemDisplay, Required)
      .Field("requirementItemName", &BeeShop::requirementItemName, Required)
      .Field("requirementText", &BeeShop::requirementText, Required)
      .Field("equipButton", &BeeShop::equipButton, Required)
      .Field("unequipButton", &BeeShop::unequipButton, Required)
      .Operation("OpenShop", &BeeShop::OpenShop)
      .Operation("CloseShop", &BeeShop::CloseShop)
      .Operation("SelectItem", &BeeShop::SelectItem)
      .Operation("EquipCosmeticSelection", &BeeShop::EquipCosmeticSelection)
      .Operation("ResetSkin", &BeeShop::ResetSkin);
}

// The one bounds check for selection indexes. It gives null for a bad index, and for any index
// before InitShop has filled the list.
const BeeShopRequirement* BeeShop::GetRequirement(int index) const {
  return HasIndex(requirements, index) ? requirements[index].get() : nullptr;
}

void BeeShop::InitShop() {
  // Without this guard a second opening would append the six goals again.
  if (isShopInit) return;
  requirements.push_back(std::make_unique<SaveBearRequirement>("TurtleShell", 0, "ui_level1"));
  requirements.push_back(std::make_unique<SaveBearRequirement>("YetiMask", 1, "ui_level2"));
  requirements.push_back(std::make_unique<SaveBearRequirement>("Dust", 2, "ui_level3"));
  requirements.push_back(std::make_unique<SaveBearRequirement>("TinyBear", 3, "ui_level4"));
  requirements.push_back(std::make_unique<FinishGameRequirement>("SkinPurple", "hive_task_boss"));
  requirements.push_back(std::make_unique<GoldBearsRequirement>("GhostTrail", "hive_task_gold"));

  SaveGame& save = SaveManager::GetCurrentSave();
  // Stops at the shorter of the two lists. With four displays the last two goals are neither shown
  // nor written to the save here; with eight, the last two displays are left as they were.
  for (int i = 0; i < std::min(Count(itemDisplays), ITEM_COUNT); ++i) {
    const BeeShopRequirement& requirement = *requirements[i];
    // Read once for both the lock and the save, so the two agree. This loop doesn't run again on
    // later openings.
    const bool isUnlocked = requirement.IsUnlocked();
    itemDisplays[i]->SetItemDisplay(requirement.GetCosmetic(), 1);
    itemDisplays[i]->SetLocked(!isUnlocked);
    // An item whose goal is no longer met is taken back, as the goal says.
    if (requirement.GetCosmetic()) save.SetCosmeticUnlocked(requirement.GetCosmetic(), isUnlocked);
  }
  isShopInit = true;
}

void BeeShop::OpenShop() {
  InitShop();
  // Taken from the save at the first opening only. If the bear came in wearing A, left in B and
  // opens the shop again, the outfit to go back to is still A.
  if (!_startEquippedCosmetics) _startEquippedCosmetics = gameSaveData().GetPlayerOutfit();
  if (game) game->SetRemovedPlayerUiRule(std::string(HUD_RULE), true, true);
  QELInput::SkipFrame();

  shopUI->SetActive(true);
  SelectItem(0);
  UpdateResetButton();

  _isShopOpen = true;
  // Closing is refused until the delay of 0.25 seconds has passed, because CloseShop returns at
  // once while this is false.
  _canExit = false;
  QELUtils::Invoke(*this, EXIT_DELAY, [this] {
    if (_isShopOpen) _canExit = true;
  });
}

void BeeShop::SelectItem(int index) {
  if (UINavManager::PreventMultipleButtonPress()) return;
  const BeeShopRequirement* requirement = GetRequirement(index);
  // A bad index leaves the former selection and its texts in place.
  if (!requirement) return;
  _currentSelectionIndex = index;
  // An item missing from the catalogue has no name, and nothing to put on.
  const CosmeticDataV2* item = requirement->GetCosmetic();
  requirementItemName->SetText(item ? item->GetDisplayName() : std::string());
  requirementText->SetText(requirement->ToString());
  // An item that is missing from the catalogue can't be equipped even when its goal is met.
  equipButton->SetInteractable(item && requirement->IsUnlocked());

  requirementItemDisplay->SetItemDisplay(item, 1);
  Object& preview = requirementItemDisplay->GetObject();
  // Turning the preview off and on enables it anew for each selection, even if it was already
  // showing.
  preview.SetActive(false);
  preview.SetActive(true);
  // Must follow SetItemDisplay, since the worn mark is worked out from the cosmetic the preview
  // now displays.
  UpdateEquippedItems();
}

void BeeShop::UpdateEquippedItems() {
  const BearCosmetics* cosmetics = LocalCosmetics();
  if (!cosmetics) return;
  for (const Ref<CosmeticDisplayer>& display : itemDisplays) {
    if (!display) continue;
    display->SetEquipped(cosmetics->IsCosmeticEquipped(display->GetDisplayedCosmetic()));
  }
  requirementItemDisplay->SetEquipped(
      cosmetics->IsCosmeticEquipped(requirementItemDisplay->GetDisplayedCosmetic()));
}

void BeeShop::EquipCosmeticSelection() {
  const BeeShopRequirement* requirement = GetRequirement(_currentSelectionIndex);
  // Checks the goal again instead of relying on the button's state, because this is also a named
  // operation that can be called without it.
  if (!requirement || !requirement->IsUnlocked() || !requirement->GetCosmetic()) return;
  if (BearCosmetics* cosmetics = LocalCosmetics()) {
    cosmetics->EquipCosmetic(requirement->GetCosmetic(), 1);
  }
  // Both refreshes read the bear's outfit, so they have to come after the change.
  UpdateEquippedItems();
  UpdateResetButton();
}

void BeeShop::UpdateResetButton() { unequipButton->GetObject().SetActive(!MatchStartCosmetics()); }

bool BeeShop::MatchStartCosmetics() const {
  const BearCosmetics* cosmetics = LocalCosmetics();
  // With no bear or no remembered outfit there is nothing to go back to. Answering true hides the
  // unequip button.
  if (!cosmetics || !_startEquippedCosmetics) return true;
  return cosmetics->GetAllEquippedItems() == *_startEquippedCosmetics;
}

void BeeShop::CloseShop() {
  if (!_canExit) return;
  SaveOutfit();
  if (game) game->SetRemovedPlayerUiRule(std::string(HUD_RULE), false, true);
  if (navManager) navManager->ShowCursor(false);
  shopUI->SetActive(false);
  _isShopOpen = false;
  _canExit = true;
}

void BeeShop::SaveOutfit() {
  // Without a local bear the saved outfit is left untouched rather than overwritten with an empty
  // one.
  if (const BearCosmetics* cosmetics = LocalCosmetics()) {
    gameSaveData().SavePlayerOutfit(cosmetics->GetAllEquippedItems());
  }
}

void BeeShop::ResetSkin() {
  // Before any opening there is no outfit to restore, so this is an ordinary close.
  if (!_startEquippedCosmetics) return CloseShop();
  if (BearCosmetics* cosmetics = LocalCosmetics()) cosmetics->SetOutfit(*_startEquippedCosmetics);
  // Written directly as well, because SaveOutfit in CloseShop writes nothing when there is no
  // local bear.
  gameSaveData().SavePlayerOutfit(*_startEquippedCosmetics);
  CloseShop();
}

}  // namespace Qel
