/*
 * Checks the shop's offer, which the generator works out from a period number and a seeded random
 * sequence. One test compares whole offers from a small made-up catalogue with fixed lists, and
 * the other checks the rules that a full cycle keeps. The generator's random state is static, so
 * the tests disturb it or set it on purpose.
 */
#include <set>

#include "engine/base/Enum.h"
#include "engine/base/Lists.h"
#include "engine/base/Strings.h"
#include "game/cosmetics/studio/CosmeticShopGenerator.h"
#include "game/levels/hub/DateTimeManager.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using Rarity = CosmeticDataV2::Rarity;

class Shop : public GameTest {
 protected:
  void ProvideCatalogue();
};

/// 14 Common (C1..C14), 9 Rare, 7 Epic, 2 Ruzaziviv and 3 Legendary items: most of the rarities
/// do not divide evenly into their places, so rounds carry items over.
void Shop::ProvideCatalogue() {
  const std::pair<Rarity, int> rarities[] = {{Rarity::Common, 14},
                                             {Rarity::Rare, 9},
                                             {Rarity::Epic, 7},
                                             {Rarity::Ruzaziviv, 2},
                                             {Rarity::Legendary, 3}};
  std::string items;
  int id = 0;
  for (const auto& [rarity, count] : rarities) {
    for (int i = 1; i <= count; ++i) {
      // The letter is picked by the rarity's number, so the enum has to run from 0 to 4 in the
      // order of "CREZL". Ids run on across rarities: C1 has id 1, R1 has 15 and L3 has 35.
      items += fmt::format(
          "      - {{name: {}{}, id: {}, slot: Hat, rarity: {}, "
          "ruzazivivPrice: 4}}\n",
          "CREZL"[static_cast<int>(rarity)], i, ++id, NameOf(rarity));
    }
  }
  Provide("Data/CosmeticManagerV2.yaml",
          "cosmetics:\n  Head:\n    Hat:\n" + items + "incompatibleSlots: {}\nlegacyNames: []\n");
}

std::string NamesOf(const auto& items) {
  std::vector<std::string> names;
  // An empty place is written as "-", so a gap in an offer shows in the failure text.
  for (const CosmeticDataV2* item : items) names.push_back(item ? item->name : "-");
  return Join(names, " ");
}

TEST_F(Shop, OffersTheSameItemsAsTheGeneratorWorkedByHand) {
  ProvideCatalogue();
  const CosmeticShopGenerator shop;
  // Fourteen Common items in six places need three periods, as do seven Epic items in three places
  // and three Legendary items in one.
  EXPECT_EQ(shop.GetPeriodsPerCycle(), 3);
  // Periods 0 to 2 make one cycle, in which L2, L3 and L1 come once each, and period 3 opens the
  // next. 61234 and 61235 are the second and third of a much later cycle.
  const std::pair<uint32_t, std::string> offers[] = {
      {0, "C8 C10 C2 C14 C7 C12 R6 R2 R4 R1 R7 R9 E7 E3 E2 Z1 Z2 L2"},
      {1, "C14 C12 C5 C13 C9 C6 R9 R6 R3 R8 R7 R1 E5 E1 E4 Z1 Z2 L3"},
      {2, "C2 C7 C4 C3 C1 C11 R1 R2 R3 R5 R8 R7 E3 E2 E6 Z2 Z1 L1"},
      {3, "C11 C8 C5 C13 C9 C7 R8 R7 R2 R1 R5 R3 E7 E4 E5 Z1 Z2 L3"},
      {61234, "C1 C8 C9 C3 C2 C7 R4 R1 R2 R9 R8 R3 E3 E1 E2 Z2 Z1 L1"},
      {61235, "C9 C14 C7 C5 C3 C6 R3 R8 R1 R2 R6 R9 E4 E7 E6 Z1 Z2 L2"},
  };
  for (const auto& [period, names] : offers) {
    EXPECT_EQ(NamesOf(shop.GenerateShopListForPeriod(period)), names) << period;
    // The state left over by another request changes nothing.
    CosmeticShopGenerator::XorShift32();
    EXPECT_EQ(NamesOf(shop.GenerateShopListForPeriod(period)), names) << period;
  }
  // The argument counts from the current period, so 1 asks for the next one's offer.
  EXPECT_EQ(NamesOf(shop.GenerateShopList(1)),
            NamesOf(shop.GenerateShopListForPeriod(DateTimeManager::GetShopPeriod() + 1)));
}

TEST_F(Shop, ACycleShowsEveryItemOfEachRarityInSlicesOfDistinctItems) {
  const CosmeticShopGenerator shop;
  const int periods = shop.GetPeriodsPerCycle();
  for (int rarity = 0; rarity < 5; ++rarity) {
    const auto& items = CosmeticManagerV2::GetRarityList(static_cast<Rarity>(rarity));
    const int slots = shop.shopSlotsPerRarity[rarity];
    // A fixed state makes the slices the same on each run. It must not be zero, because xorshift
    // never leaves zero.
    CosmeticShopGenerator::randomState = 99;
    const auto slices = CosmeticShopGenerator::SliceItems(items, slots, periods);
    ASSERT_EQ(Count(slices), periods) << rarity;
    std::set<const CosmeticDataV2*> seen;
    for (const auto& slice : slices) {
      EXPECT_EQ(Count(slice), slots);
      EXPECT_EQ(Count(std::set(slice.begin(), slice.end())), slots) << NamesOf(slice);
      seen.insert(slice.begin(), slice.end());
    }
    // Slices may share items when the numbers do not divide evenly, so the union is compared with
    // the whole list.
    EXPECT_EQ(seen.size(), items.size()) << rarity;
  }
  // And the offer keeps its places by rarity.
  const auto offer = shop.GenerateShopList(0);
  for (size_t i = 0; i < offer.size(); ++i) {
    ASSERT_TRUE(offer[i]);
    // Places 0 to 5 are Common, 6 to 11 Rare, 12 to 14 Epic, 15 and 16 Ruzaziviv, and 17
    // Legendary.
    const int expected = i < 6 ? 0 : i < 12 ? 1 : i < 15 ? 2 : i < 17 ? 3 : 4;
    EXPECT_EQ(static_cast<int>(offer[i]->rarity), expected) << i;
  }
}

}  // namespace
}  // namespace Qel
