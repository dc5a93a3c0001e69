/*
 * Turns a period number into a shop offer without storing anything between periods. The period
 * gives a cycle, which seeds the generator, and a group, which picks one slice per rarity from the
 * lists that SliceItems cuts. randomState is static and shared, so the seeding and the number and
 * order of shuffles after it all decide the result.
 */
#include "game/cosmetics/studio/CosmeticShopGenerator.h"

#include <cmath>

#include "engine/base/Lists.h"
#include "game/levels/hub/DateTimeManager.h"

namespace Qel {
namespace {

using Rarity = CosmeticDataV2::Rarity;

// An odd multiplier maps different cycles to different seeds, even when the product wraps at 32
// bits.
constexpr uint32_t GOLDEN_RATIO_STEP = 0x9E3779B1;

}  // namespace

uint32_t CosmeticShopGenerator::XorShift32() {
  // Zero would stay zero through every shift and XOR, so salt takes its place.
  uint32_t x = randomState == 0 ? salt : randomState;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  randomState = x;
  return x;
}

// The rarity that needs the most periods sets the length: 40 items in 6 places need 6.67 and 7
// items in 1 place need 7, so the cycle has 7 periods.
int CosmeticShopGenerator::GetPeriodsPerCycle() const {
  double most = 0;
  for (int rarity = 0; rarity < Count(shopSlotsPerRarity); ++rarity) {
    const auto count = CosmeticManagerV2::GetRarityList(static_cast<Rarity>(rarity)).size();
    most = std::max(most, static_cast<double>(count) / shopSlotsPerRarity[rarity]);
  }
  return static_cast<int>(std::ceil(most));
}

std::array<const CosmeticDataV2*, CosmeticShopGenerator::shopSize>
CosmeticShopGenerator::GenerateShopList(uint32_t periodOffset) const {
  return GenerateShopListForPeriod(static_cast<uint32_t>(DateTimeManager::GetShopPeriod()) +
                                   periodOffset);
}

std::array<const CosmeticDataV2*, CosmeticShopGenerator::shopSize>
CosmeticShopGenerator::GenerateShopListForPeriod(uint32_t period) const {
  std::array<const CosmeticDataV2*, shopSize> offer{};
  const auto periodsPerCycle = static_cast<uint32_t>(GetPeriodsPerCycle());
  if (periodsPerCycle == 0) return offer;
  // With 7 periods per cycle, period 23 is group 2 of cycle 3. All periods of a cycle share a
  // seed, so each rebuilds the same slices and takes a different one.
  const uint32_t cycle = period / periodsPerCycle;
  const uint32_t group = period - periodsPerCycle * cycle;

  // The generator runs on from one rarity to the next, so their order is part of the offer.
  randomState = (cycle + salt) * GOLDEN_RATIO_STEP;
  std::vector<Slices> slices;
  for (int rarity = 0; rarity < Count(shopSlotsPerRarity); ++rarity) {
    slices.push_back(SliceItems(CosmeticManagerV2::GetRarityList(static_cast<Rarity>(rarity)),
                                shopSlotsPerRarity[rarity], static_cast<int>(periodsPerCycle)));
  }

  size_t placed = 0;
  for (int rarity = 0; rarity < Count(shopSlotsPerRarity); ++rarity) {
    const Slices& ofRarity = slices[rarity];
    const size_t end = placed + shopSlotsPerRarity[rarity];
    if (group < ofRarity.size()) {
      for (const CosmeticDataV2* item : ofRarity[group]) {
        if (placed < end && placed < offer.size()) offer[placed++] = item;
      }
    }
    // Jumps to the end of this rarity's places even if they were not filled, so the next rarity
    // keeps its fixed position.
    placed = std::min(end, offer.size());
  }
  return offer;
}

CosmeticShopGenerator::Slices CosmeticShopGenerator::SliceItems(const Items& originalList,
                                                                int shopSlots,
                                                                int periodsPerCycle) {
  Items items = originalList;
  Slices result;
  Items carried;
  const int count = Count(items);
  // Past this test perRound is at least 1, without which the loop over p would not advance.
  if (shopSlots <= 0 || count < shopSlots) return result;
  const int perRound = count / shopSlots;
  const int remainder = count - perRound * shopSlots;

  for (int p = 0; periodsPerCycle > 0 && p < periodsPerCycle; p += perRound) {
    Shuffle(items);
    Items skipped;
    int index = 0;
    // The last slice of a round is built separately. With 7 periods and 2 slices per round, the
    // rounds at 0, 2 and 4 give two slices each and the one at 6 gives one.
    const int regular = std::min(periodsPerCycle - p, perRound) - 1;
    for (int s = 0; s < regular; ++s) {
      // Up to `remainder` items wait for the next round, where they open its last slice.
      while (Count(skipped) < remainder && !Contains(carried, items[index])) {
        skipped.push_back(items[index++]);
      }
      Items& slice = result.emplace_back(items.begin() + index, items.begin() + index + shopSlots);
      // A carried item that has now appeared is no longer owed a place in the last slice.
      for (const CosmeticDataV2* item : slice) std::erase(carried, item);
      index += shopSlots;
    }
    Items last = carried;
    while (Count(last) < shopSlots && index < count) {
      if (!Contains(carried, items[index])) last.push_back(items[index]);
      ++index;
    }
    result.push_back(std::move(last));
    carried = std::move(skipped);
  }
  Shuffle(result);
  return result;
}

}  // namespace Qel
