/*
 * Converts between old item numbers and catalogue items, using the catalogue's legacyNames and its
 * index of legacy ids.
 */
#include "game/cosmetics/catalogue/LegacyCosmeticsManager.h"

#include "engine/base/Lists.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"

namespace Qel {

std::string LegacyCosmeticsManager::GetName(CosmeticName name) {
  const auto& names = CosmeticManagerV2::Instance().legacyNames;
  const int id = static_cast<int>(name);
  return id >= 0 && id < Count(names) ? names[id] : std::string();
}

// No item becomes number 0, which is None.
CosmeticWithLevel::CosmeticWithLevel(const CosmeticWithLevelV2& pair)
    : itemName(static_cast<CosmeticName>(pair.data ? pair.data->legacyId : 0)), level(pair.level) {}

// Sets the fields directly because the constructor that takes an item would clamp the level, and
// old data must keep its level as stored.
CosmeticWithLevelV2 CosmeticWithLevel::ToV2() const {
  CosmeticWithLevelV2 pair;
  pair.data = CosmeticManagerV2::TryGetCosmeticByLegacyId(static_cast<int>(itemName));
  pair.level = level;
  return pair;
}

std::string CosmeticWithLevel::ToString() const {
  return fmt::format("Item {} at level {}", LegacyCosmeticsManager::GetName(itemName), level);
}

}  // namespace Qel
