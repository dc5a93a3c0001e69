// An item at one of its levels, and the outfits that are made of such pairs.
#pragma once

#include <vector>

#include "game/cosmetics/catalogue/CosmeticDataV2.h"

namespace Qel {

struct CosmeticWithLevelV2 {
  /// What an empty slot holds.
  static const CosmeticWithLevelV2 NONE;

  constexpr CosmeticWithLevelV2() = default;
  /// Brings the level into the item's range.
  explicit CosmeticWithLevelV2(const CosmeticDataV2* item, int wantedLevel = 1)
      : data(item),
        level(item ? Clamp(wantedLevel, 1, item->maxLevel) : std::min(wantedLevel, 1)) {}

  bool operator==(const CosmeticWithLevelV2&) const = default;
  std::string ToString() const;

  const CosmeticDataV2* data = nullptr;
  int level = 0;
};

inline constexpr CosmeticWithLevelV2 CosmeticWithLevelV2::NONE;

using Outfit = std::vector<CosmeticWithLevelV2>;

/// An item's name, or [name, level].
void Read(const Node& node, CosmeticWithLevelV2& pair);

}  // namespace Qel
