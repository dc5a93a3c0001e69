/*
 * Checks the cosmetic items, the codes that store an outfit as text, and the emotes, against the
 * game's own data. The catalogue tests look for rules that a change to the data could break:
 * order, names, clashing slots and enough items of each rarity. The code tests send outfits
 * through the encoder and back, then feed the decoder damaged input. The emote tests compare the
 * wheel with the chests in the levels, then load what the wheel offers.
 */
#include <set>

#include "engine/base/Enum.h"
#include "engine/base/Lists.h"
#include "engine/platform/Cipher.h"
#include "game/core/progression/BearsData.h"
#include "game/core/progression/LevelsDataManager.h"
#include "game/core/save/SaveManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/catalogue/LegacyCosmeticsManager.h"
#include "game/cosmetics/catalogue/OutfitCodeGenerator.h"
#include "game/cosmetics/emotes/EmoteData.h"
#include "game/cosmetics/emotes/EmoteManager.h"
#include "game/cosmetics/emotes/EmoteMetadataList.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using namespace OutfitCodeGenerator;
using Rarity = CosmeticDataV2::Rarity;
using Catalogue = GameTest;
using OutfitCodes = GameTest;
using Emotes = GameTest;

CosmeticWithLevelV2 Item(std::string_view name, int level = 1) {
  return CosmeticWithLevelV2(CosmeticManagerV2::TryGetCosmeticByName(name), level);
}

// GetText gives back the key itself when there is no text for it.
bool HasText(const std::string& key) { return LanguageManager::GetText(key) != key; }

// Encrypts raw bytes in the way the decoder expects, so that a test can make codes the encoder
// would not.
std::string CodeOf(const Bytes& records) {
  const Bytes vector = SaveManager::VectorFromSetting("save.outfitCodeRandomArray");
  return "QEL-" + Cipher::ToBase64(SaveManager::EncryptByteArray(records, vector));
}

TEST_F(Catalogue, ItemsAreSortedNamedAndEnoughForTheShop) {
  const auto& items = CosmeticManagerV2::Instance().cosmetics;
  // Items are compared by category first and subcategory second; equal pairs may stand in any
  // order.
  EXPECT_TRUE(std::ranges::is_sorted(
      items, {}, [](const auto* item) { return std::pair(item->category, item->subcategory); }));
  for (const CosmeticDataV2* item : items) {
    EXPECT_TRUE(HasText(item->GetNameKey())) << item->name;
    EXPECT_TRUE(HasText(CosmeticManagerV2::GetSubcategoryName(item->subcategory))) << item->name;
  }
  // The least number of items the catalogue must hold for each rarity.
  const std::pair<Rarity, int> needed[] = {{Rarity::Common, 6},    {Rarity::Rare, 6},
                                           {Rarity::Epic, 3},      {Rarity::Ruzaziviv, 2},
                                           {Rarity::Legendary, 1}, {Rarity::RAVO, 1}};
  for (const auto& [rarity, count] : needed) {
    EXPECT_GE(Count(CosmeticManagerV2::GetRarityList(rarity)), count) << NameOf(rarity);
  }
}

TEST_F(Catalogue, EveryBearCanWearItsWholeOutfit) {
  for (int id = 0; id < BearsData::GetBearCount(); ++id) {
    const NPCBearData& bear = BearsData::GetBearData(id);
    EXPECT_TRUE(HasText(bear.nameKey));
    for (const auto& a : bear.outfit) {
      for (const auto& b : bear.outfit) {
        // Each slot clashes with itself, so this comes out true for an item against itself and
        // must be false for two different ones. Two items in one slot fail here as well.
        EXPECT_EQ(CosmeticManagerV2::AreSlotsIncompatible(a.data->slot, b.data->slot), a == b)
            << a.ToString() << " with " << b.ToString();
      }
    }
  }
  EXPECT_EQ(BearsData::GetBearData(3).outfit.back().level, 2);
}

TEST_F(Catalogue, LootboxesKeepTheirOddsAndRavoBoxesNeverRepeat) {
  for (const auto& [type, epics] :
       {std::pair(LootboxType::Normal, 600), {LootboxType::Gold, 2100}}) {
    int count = 0;
    // In 10,100 draws, 600 epics are 6 in 101 and 2100 are 21 in 101. The margin of 90 allows for
    // chance.
    for (int i = 0; i < 10'100; ++i) {
      count += CosmeticManagerV2::GetRandomLootboxDrop(type)->rarity == Rarity::Epic;
    }
    EXPECT_NEAR(count, epics, 90);
  }

  // There are as many draws as items, and each drop is unlocked before the next draw. A repeat
  // would leave some item locked, and the draw after the loop would not be null.
  for (size_t i = 0; i < CosmeticManagerV2::GetRarityList(Rarity::RAVO).size(); ++i) {
    const CosmeticDataV2* drop = CosmeticManagerV2::GetRandomLootboxDrop(LootboxType::Ravo);
    SaveManager::GetCurrentSave().SetCosmeticUnlocked(drop, true);
  }
  EXPECT_EQ(CosmeticManagerV2::GetRandomLootboxDrop(LootboxType::Ravo), nullptr);
}

TEST_F(Catalogue, ClashesHoldBothWaysAndCanBeChangedWhileAuthoring) {
  using Slot = CosmeticDataV2::Slot;
  constexpr int SIDE = CosmeticDataV2::SLOT_COUNT;
  for (int x = 0; x < SIDE; ++x) {
    EXPECT_TRUE(CosmeticManagerV2::GetIncompatibleSlotsMatrixValue(x, x)) << x;
    for (int y = 0; y < SIDE; ++y) {
      EXPECT_EQ(CosmeticManagerV2::GetIncompatibleSlotsMatrixValue(x, y),
                CosmeticManagerV2::GetIncompatibleSlotsMatrixValue(y, x));
      EXPECT_EQ(CosmeticManagerV2::GetIncompatibleSlotsMatrixValue(x, y),
                CosmeticManagerV2::AreSlotsIncompatible(Slot(x), Slot(y)));
    }
  }
  // SIDE is one past the last slot, and outside the table nothing clashes.
  EXPECT_FALSE(CosmeticManagerV2::GetIncompatibleSlotsMatrixValue(SIDE, 0));

  const auto& ofHats = CosmeticManagerV2::GetIncompatibleSlots(Slot::Hat);
  // Setting a value changes one direction and leaves its mirror, so an author has to set both. The
  // list fetched earlier shows the change because it is a reference to the stored one.
  CosmeticManagerV2::SetIncompatibleSlotsMatrixValue(int(Slot::Hat), int(Slot::Pet), true);
  EXPECT_TRUE(CosmeticManagerV2::AreSlotsIncompatible(Slot::Hat, Slot::Pet));
  EXPECT_FALSE(CosmeticManagerV2::AreSlotsIncompatible(Slot::Pet, Slot::Hat));
  EXPECT_EQ(ofHats.back(), Slot::Pet);
}

TEST_F(Catalogue, OldItemsConvertByTheirNumbersWithoutClamping) {
  using LegacyCosmeticsManager::CosmeticName;
  const CosmeticWithLevel old(CosmeticName(12), 7);
  EXPECT_EQ(old.ToV2().data, Item("GasMask").data);
  // The level is carried over as it stands, unlike the decoder of old codes below, which lowers
  // it.
  EXPECT_EQ(old.ToV2().level, 7);
  EXPECT_EQ(old.ToString(), "Item GasMask at level 7");
  EXPECT_EQ(CosmeticWithLevel(CosmeticName(999), 1).ToV2().data, nullptr);
  EXPECT_EQ(CosmeticWithLevel(Item("Cape", 2)), CosmeticWithLevel(CosmeticName(87), 2));
  // The number equal to the count is still an item, so a loop that stops before it would miss the
  // last one.
  EXPECT_EQ(LegacyCosmeticsManager::GetName(CosmeticName(LegacyCosmeticsManager::COSMETIC_COUNT)),
            "SnowmanHead");
  EXPECT_EQ(CosmeticWithLevel::NONE.ToString(), "Item None at level 0");
}

TEST_F(OutfitCodes, KeepItemsLevelsAndOrder) {
  // 4 characters of prefix and 22 of Base64 without its padding signs, which is one block of 16
  // bytes: what encrypting nothing gives.
  EXPECT_EQ(EncodeOutfitStringV2({}).size(), 26u);
  Outfit outfit;
  for (const CosmeticDataV2* item : CosmeticManagerV2::Instance().cosmetics) {
    // Inserting at the front turns the order of the catalogue round, so a decoder that sorted its
    // items would be caught. The codes grow from one item to all of them, each at its highest
    // level.
    outfit.emplace(outfit.begin(), item, item->maxLevel);
    const std::string code = EncodeOutfitStringV2(outfit);
    EXPECT_EQ(code.find_first_of("+/="), std::string::npos);
    EXPECT_EQ(DecodeOutfitString(code), outfit);
  }
}

TEST_F(OutfitCodes, WhatCannotBeReadIsLeftOut) {
  ExpectError("Code V2 integrity check failed");
  ExpectError("Failed to decrypt bytes!");
  const std::string whole = EncodeOutfitStringV2({Item("Fez")});
  // The short and garbled codes give an empty outfit. Where one item alone is unknown it is
  // skipped, and the rest are kept.
  const std::pair<std::string, Outfit> cases[] = {
      {"", {}},
      {"123", {}},
      {"x:y:z", {}},
      {"QEL-", {}},
      {"QEL-\xff\xfe!!", {}},
      {whole.substr(0, 9), {}},
      {whole.substr(0, 20), {}},
      {CodeOf({1, 0, 1, 0}), {}},
      {CodeOf({255, 255, 1, 1, 0, 0}), {Item("CapClassic")}},
      {"12:1-999:1-6:1:1- 87 :+9", {Item("GasMask"), Item("Cape", 2)}},
  };
  for (const auto& [code, outfit] : cases) EXPECT_EQ(DecodeOutfitString(code), outfit) << code;
}

TEST_F(Emotes, EachOnTheWheelCanBeHadAndPlayed) {
  Load("- use: core/levels_data");
  std::set<EmoteName> inChests;
  for (const char* scene : {"level_1", "level_2", "level_3", "level_4", "hive"}) {
    const std::vector<EmoteName>& chests = LevelsDataManager::TryGetLevelData(scene)->emoteChests;
    inChests.insert(chests.begin(), chests.end());
  }
  const std::vector<EmoteName>& wheel = EmoteManager::GetMetadataList().orderedEmoteList;
  // An emote in a chest but not on the wheel could be found and never played.
  for (const EmoteName emote : inChests) EXPECT_EQ(std::ranges::count(wheel, emote), 1);
  for (int id = 1; id <= EMOTE_COUNT; ++id) {
    const auto emote = static_cast<EmoteName>(id);
    const bool isOnTheWheel = std::ranges::count(wheel, emote) == 1;
    EXPECT_LE(std::ranges::count(wheel, emote), 1) << NameOf(emote);
    // An emote on the wheel is either there from the start or lies in a chest, never both. Those
    // off the wheel must not be unlocked by default.
    EXPECT_EQ(EmoteManager::IsUnlockedByDefault(emote), isOnTheWheel && !inChests.contains(emote))
        << NameOf(emote);
  }

  // Whatever the wheel offers plays in full, and an advertisement plays TV.
  Load("- {name: Loader, QELResourceLoader: {}}");
  std::set<EmoteName> played(wheel.begin(), wheel.end());
  played.insert(EmoteName::TV);
  for (const EmoteName emote : played) {
    const EmoteData* found = nullptr;
    EmoteManager::LoadEmoteData(emote, &At("Loader"), [&](const EmoteData* data) { found = data; });
    // The data may arrive some frames later. The callback writes to a local variable, so these
    // frames have to run before it goes out of scope.
    Frames(5);
    ASSERT_TRUE(found) << NameOf(emote);
    EXPECT_EQ(found->emoteName, emote);
    EXPECT_TRUE(found->bearAnimation && found->bubbleTemplate && found->emoteSoundEvent)
        << NameOf(emote);
  }
}

TEST_F(Emotes, OnlyEmoteDataIsDelivered) {
  Provide("templates/emotes/Wave.yaml", "EmoteData: Wave");
  Provide("templates/emotes/Sad.yaml", "name: No emote");
  Load("- {name: Loader, QELResourceLoader: {}}");
  std::vector<EmoteName> delivered;
  for (const EmoteName emote : {EmoteName::Wave, EmoteName::Sad, EmoteName::None}) {
    EmoteManager::LoadEmoteData(emote, &At("Loader"), [&](const EmoteData* data) {
      // A call without data is recorded as None, so that it can be told from no call at all.
      delivered.push_back(data ? data->emoteName : EmoteName::None);
    });
  }
  Frames(5);
  // Three requests end in two calls, and the one without data comes first although None was asked
  // for last.
  EXPECT_EQ(delivered, (std::vector{EmoteName::None, EmoteName::Wave}));
}

}  // namespace
}  // namespace Qel
