// The first version of the item model, kept to read old saves and version 1 outfit codes. An item
// was a number of a fixed list; that number lives on as each catalogue item's legacyId, and the
// list itself as the catalogue's legacyNames.
#pragma once

#include <memory>
#include <string>

#include "game/cosmetics/catalogue/CosmeticWithLevelV2.h"

namespace Qel {

class LoadableTemplate;

namespace LegacyCosmeticsManager {

/// The highest number of the list, and the highest that the first saves knew.
inline constexpr int COSMETIC_COUNT = 193;
inline constexpr int LEGACY_COSMETIC_COUNT = 143;

/// A number of the old list, 0 for none; the catalogue's legacyNames spell them out.
enum class CosmeticName : int { None = 0 };

/// Its name in the old list, or empty when the number is outside it.
std::string GetName(CosmeticName name);

}  // namespace LegacyCosmeticsManager

/// An item of the old list at a level.
struct CosmeticWithLevel {
  using CosmeticName = LegacyCosmeticsManager::CosmeticName;

  static const CosmeticWithLevel NONE;

  constexpr CosmeticWithLevel() = default;
  constexpr CosmeticWithLevel(CosmeticName name, int itemLevel)
      : itemName(name), level(itemLevel) {}
  /// The item's legacy id, and its level as it is.
  explicit CosmeticWithLevel(const CosmeticWithLevelV2& pair);

  bool operator==(const CosmeticWithLevel&) const = default;
  /// The catalogue item of that legacy id (null when there is none), at the same level, unclamped.
  CosmeticWithLevelV2 ToV2() const;
  std::string ToString() const;

  CosmeticName itemName = CosmeticName::None;
  int level = 0;
};

inline constexpr CosmeticWithLevel CosmeticWithLevel::NONE;

/// The first version's item record. Nothing makes one any more; it says what old data held.
struct CosmeticData {
  LegacyCosmeticsManager::CosmeticName itemName = LegacyCosmeticsManager::CosmeticName::None;
  std::string displayNameKey;
  CosmeticDataV2::Category category{};
  CosmeticDataV2::Subcategory subcategory{};
  CosmeticDataV2::Slot slot{};
  CosmeticDataV2::Rarity rarity{};
  int maxLevel = 1;
  int uiSortingPriority = 0;
  int ruzazivivPrice = 0;
  bool disableInUI = false;
  std::shared_ptr<LoadableTemplate> previewTemplate;
  std::shared_ptr<LoadableTemplate> equippedTemplate;
};

}  // namespace Qel
