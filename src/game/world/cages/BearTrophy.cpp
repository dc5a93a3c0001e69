/*
 * Setup shows either the adult or the baby model and dresses it from the bear's data. The gilding
 * hangs on the equipment event: each item that is put on comes back with its model, and Gild swaps
 * the materials. The target bear must therefore be chosen before anything is equipped.
 */
#include "game/world/cages/BearTrophy.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/progression/BearsData.h"
#include "game/core/text/LanguageManager.h"
#include "game/cosmetics/BearCosmetics.h"

namespace Qel {
namespace {

/// The bears of the fourth level.
constexpr bool IsBaby(int bearId) { return bearId >= 24 && bearId <= 31; }

// Items of other categories are left off the statue.
bool IsClothing(const CosmeticDataV2& item) {
  using Category = CosmeticDataV2::Category;
  return item.category == Category::Head || item.category == Category::Body;
}

}  // namespace

void BearTrophy::Describe(Type<BearTrophy>& type) {
  type.Field("adultBear", &BearTrophy::adultBear, Required)
      .Field("babyBear", &BearTrophy::babyBear, Required)
      .Field("goldMaterial", &BearTrophy::goldMaterial, Required)
      .Field("nameDisplay", &BearTrophy::nameDisplay, Required)
      .Operation("Setup", &BearTrophy::Setup);
}

void BearTrophy::Setup(int bearId) {
  adultBear->GetObject().SetActive(!IsBaby(bearId));
  babyBear->GetObject().SetActive(IsBaby(bearId));
  // A hive bear gets a shared text in place of its own name, and is neither dressed nor subscribed
  // to.
  if (BearsData::IsHiveBearId(bearId)) {
    return nameDisplay->SetText(LanguageManager::GetText("ui_save_kingdom"));
  }

  _targetBear = IsBaby(bearId) ? babyBear : adultBear;
  // Must come before the outfit is equipped, or those items would keep their own materials.
  _targetBear->onEquipmentChanged.Subscribe(
      this, [this](const CosmeticWithLevelV2&, bool isEquipped, const Object* model) {
        if (isEquipped && model) Gild(*model);
      });
  const NPCBearData& bear = BearsData::GetBearData(bearId);
  for (const CosmeticWithLevelV2& item : bear.outfit) {
    if (IsClothing(*item.data)) _targetBear->EquipCosmetic(item);
  }
  nameDisplay->SetText(bear.GetName());
}

void BearTrophy::Gild(const Object& itemModel) {
  for (Renderer* renderer : itemModel.GetAllInChildren<Renderer>(Inactive::Include)) {
    // Parts of an item that use the bear's skin material keep it, and the rest turn to gold.
    if (renderer->SharedMaterial() != _targetBear->skinMaterial)
      renderer->SetMaterial(goldMaterial);
  }
}

}  // namespace Qel
