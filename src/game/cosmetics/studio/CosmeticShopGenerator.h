// The studio shop's offer: 18 items that change with each period of eight hours. It is worked out
// from the catalogue and the period alone, so every device shows the same offer at the same time,
// and a cycle of periods walks through each rarity in shuffled slices before anything repeats.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/cosmetics/catalogue/CosmeticManagerV2.h"

namespace Qel {

class CosmeticShopGenerator {
 public:
  using Items = CosmeticManagerV2::Items;
  using Slices = std::vector<Items>;

  static constexpr int shopSize = 18;
  static constexpr uint32_t salt = 823;

  /// By rarity, from Common to Legendary; they add up to shopSize.
  std::array<int, 5> shopSlotsPerRarity{6, 6, 3, 2, 1};

  /// In rarity order; periodOffset is added to the current period. A rarity with fewer items
  /// than its places leaves them empty (null).
  std::array<const CosmeticDataV2*, shopSize> GenerateShopList(uint32_t periodOffset) const;
  /// The offer of one period, whatever the clock says.
  std::array<const CosmeticDataV2*, shopSize> GenerateShopListForPeriod(uint32_t period) const;
  /// The whole cycle's slices of one rarity.
  static Slices SliceItems(const Items& originalList, int shopSlots, int periodsPerCycle);
  int GetPeriodsPerCycle() const;

  static uint32_t XorShift32();
  template <class T>
  static void Shuffle(std::vector<T>& list);

  static inline uint32_t randomState = 0;
};

template <class T>
void CosmeticShopGenerator::Shuffle(std::vector<T>& list) {
  for (auto n = static_cast<uint64_t>(list.size()); n >= 2; --n) {
    const auto j = static_cast<size_t>((XorShift32() * n) >> 32);
    std::swap(list[n - 1], list[j]);
  }
}

}  // namespace Qel
