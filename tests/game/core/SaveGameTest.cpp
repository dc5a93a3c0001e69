/*
 * Checks the save slot: its stored JSON, the limits put on indexes and amounts, when it counts as
 * changed, and how older formats are carried over. Some tests use a slot of their own, passing it
 * through ToJson and FromJson where storage matters. Those on medals and emotes write to the
 * current save, because BearsData and EmoteManager are asked without being handed a slot.
 */
#include "game/core/progression/BearsData.h"
#include "game/core/save/SaveManager.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/emotes/EmoteManager.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using SaveSlot = GameTest;

TEST_F(SaveSlot, ANewSlotHasTheStoredFormat) {
  // Compared as a whole, so a change in any name, default or in the order of fields fails here.
  // The odd spellings belong to the format: FromJson finds stored values by these names.
  EXPECT_EQ(SaveGame().ToJson(),
            R"({"savedBears":[],"bestTimes":[],"bestMoleTimes":[],"unlockCosmetics":[],)"
            R"("unlockedCosmeticsString":"","unlockedCosmeticsList":{},"equipedCosmetics":[],)"
            R"("playerOutfit":"","savedOutfits":[],"coinDoors":[],"unlockCinematic":[],)"
            R"("stickers":[],"coins":0,"finalBoss":false,"tutorial":true,"missionLife":3,)"
            R"("missionTokens":0,"hasFinishedMission":false,"zuzaviredCutscene":true,)"
            R"("zuzaviredTokens":5,"coinsUntilNextToken":1000,"timestamp":0,"levelCoins":[],)"
            R"("moleCoins":[],"hiveCoins":"0","hiveBestTime":0,"doubleHealthState":0,)"
            R"("coinDetectorState":0,"talkedToZuzavired":false,"talkedToVavorirer":false,)"
            R"("beatClimbChallenge":false,"unlockedMoles":false,"unlockedEmotesString":"",)"
            R"("favoriteEmotesString":""})");
}

TEST_F(SaveSlot, IndexesAreClampedAndSurviveTheRoundTrip) {
  const CosmeticDataV2* cape = CosmeticManagerV2::TryGetCosmeticByName("Cape");
  SaveGame written;
  // Indexes out of range move to the nearest valid one: bear 40 becomes 31, sticker -2 becomes 0,
  // and 6 becomes 5 for level coins but 4 for gates. The cosmetic level 9 likewise ends as 2.
  written.SetBearSaved(40, true);
  written.SetStickerCollected(-2);
  written.SetLevelCoinString(6, "101");
  written.SetBearGateOpened(6, true);
  written.SetCosmeticUnlockLevel(cape, 9);
  // Too large for 32 bits, so a timestamp narrowed anywhere on the way would not come back whole.
  written.SetSaveTimestamp(int64_t{1} << 40);
  written.SetCoinDetectorState(BoosterState::Inactive);

  const SaveGame slot = SaveGame::FromJson(written.ToJson()).value();
  EXPECT_TRUE(slot.IsBearSaved(31));
  EXPECT_EQ(slot.GetSavedBearsCountInLevel(3), 1);
  EXPECT_EQ(slot.GetStickerCountInLevel(0), 1);
  EXPECT_EQ(slot.GetLevelCoinString(5), "101");
  EXPECT_TRUE(slot.IsBearGateOpened(4));
  EXPECT_EQ(slot.GetCosmeticUnlockLevel(cape), 2);
  EXPECT_EQ(slot.GetLastSessionTimestamp(), int64_t{1} << 40);
  EXPECT_EQ(slot.GetCoinDetectorState(), BoosterState::Inactive);
}

TEST_F(SaveSlot, CountsInALevelOnlyItsOwnEightBears) {
  SaveGame slot;
  for (const int bear : {0, 7, 8, 15, 16, 31}) slot.SetBearSaved(bear, true);
  // A bear's level is its index divided by 8: 7 still counts for level 0, 8 for level 1 and 31 for
  // level 3. Index 4 lies past the last bear and gives 0.
  const std::pair<int, int> levels[] = {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}};
  for (const auto& [level, count] : levels)
    EXPECT_EQ(slot.GetSavedBearsCountInLevel(level), count) << "level index " << level;
  slot.SetBearSaved(7, false);
  EXPECT_EQ(slot.GetSavedBearsCountInLevel(0), 1);
  EXPECT_EQ(slot.GetTotalSavedBearsCount(), 5);
}

TEST_F(SaveSlot, OnlyChangesToAPlayedSlotMakeItDirty) {
  SaveGame slot;
  // A slot whose tutorial is not completed stays clean even when its coins change.
  slot.AddTotalCoinCount(5);
  EXPECT_FALSE(slot.IsDirty());
  slot.SetTutorialCompleted(true);
  EXPECT_TRUE(slot.IsDirty());

  slot.SetSaveDirty(false);
  // None of these counts as a change: the amount is negative, bear 3 is not saved anyway, 3 is the
  // mission life a new slot starts with, and 62 is not accepted as an emote.
  slot.AddTotalCoinCount(-3);
  slot.SetBearSaved(3, false);
  slot.SetMissionLifeCount(3);
  slot.SetEmoteFavorite(static_cast<EmoteName>(62), true);
  EXPECT_FALSE(slot.IsDirty());
}

TEST_F(SaveSlot, WildValuesAreHarmless) {
  SaveGame slot = SaveGame::FromJson(R"({"coins":1e300,"zuzaviredTokens":-99999999999,
      "missionTokens":2147483647,"playerOutfit":"1:1-x","savedOutfits":[null],"stickers":null,
      "favoriteEmotesString":")" + std::string(300, '1') +
                                     R"("})")
                      .value();
  // The amounts are already at or beyond their limits when read, so adding must stay at the
  // maximum without overflowing and subtracting must stay at 0.
  slot.AddTotalCoinCount(10);
  slot.SubZuzaviredTokens(10);
  slot.AddRuzazivivTokens(1);
  EXPECT_EQ(slot.GetSavedCoinBalance(), SaveGame::MAX_COINS);
  EXPECT_EQ(slot.GetZuzaviredTokenCount(), 0);
  EXPECT_EQ(slot.GetRuzazivivTokenCount(), SaveGame::MAX_RUZAZIVIV_TOKENS);
  // The broken part after the dash is dropped and the item before it is kept.
  EXPECT_EQ(slot.GetPlayerOutfit().size(), 1u);
  EXPECT_TRUE(slot.GetSavedOutfit(0).empty());
  // The text has far more digits than there are emotes; the surplus is ignored and the list ends
  // with a real one.
  EXPECT_EQ(slot.GetFavoriteEmotesList().back(), EmoteName::PropHuntRequest);
}

TEST_F(SaveSlot, OnlyBetterTimesCountAndEarnMedals) {
  SaveGame& slot = SaveManager::GetCurrentSave();
  slot.SetBearSaved(1, true);
  slot.SetBearPersonalBestTime(1, false, 10.125f);
  slot.SetBearPersonalBestTime(1, false, 11);
  slot.SetBearPersonalBestTime(0, true, 300);
  slot.SetMoleLevelBestTime(0, 5);
  // Times are kept in hundredths, so 10.125 comes back as 10.12, and the slower 11 does not
  // replace it.
  EXPECT_FLOAT_EQ(slot.GetBearPersonalBestTime(1), 10.12f);
  EXPECT_EQ(slot.GetGoldMedalCountInLevel(0), 1);
  EXPECT_EQ(slot.GetTotalGoldMedalCount(), 2);
  // A best time is enough to mark a mole bear as saved; nothing else here set it.
  EXPECT_TRUE(BearsData::GetMoleBearData(0).IsSaved());
  EXPECT_EQ(BearsData::GetMoleBearData(0).GetMedalForBest(), BearMedal::None);

  // A limit belongs to the lesser medal: 49.9 earns Diamond but 50 only Gold, and from 150 there
  // is none. A time of 0 means no run yet, not a perfect one.
  const std::pair<float, BearMedal> medals[] = {
      {0, BearMedal::None},       {49.9f, BearMedal::Diamond}, {50, BearMedal::Gold},
      {99.9f, BearMedal::Silver}, {100, BearMedal::Bronze},    {150, BearMedal::None}};
  for (const auto& [time, medal] : medals) {
    EXPECT_EQ(BearsData::GetBearData(-3).GetMedal(time), medal) << time;
  }
}

TEST_F(SaveSlot, UnlockingAnEmoteKeepsTheDefaultOnes) {
  EXPECT_TRUE(EmoteManager::IsUnlocked(EmoteName::None));
  EXPECT_FALSE(EmoteManager::IsUnlocked(EmoteName::CrocoTaunt));
  SaveManager::GetCurrentSave().SetEmoteUnlocked(EmoteName::CrocoTaunt, true);
  EXPECT_TRUE(EmoteManager::IsUnlocked(EmoteName::CrocoTaunt));
  EXPECT_FALSE(EmoteManager::IsUnlocked(EmoteName::RatBoss));
  // Wave was never unlocked here, so finding it shows that the first unlock adds to the default
  // emotes instead of replacing them.
  EXPECT_TRUE(SaveManager::GetCurrentSave().IsEmoteUnlocked(EmoteName::Wave));
}

TEST_F(SaveSlot, LegacyItemsAreUpgraded) {
  const auto item = CosmeticManagerV2::TryGetCosmeticByName;
  SaveGame flags = *SaveGame::FromJson(
      R"({"unlockCosmetics":[true,true,false,true],"equipedCosmetics":[3,999]})");
  flags.UpdateSaveVersion();
  EXPECT_TRUE(flags.IsCosmeticUnlocked(item("BanditMask")));
  EXPECT_EQ(flags.GetUnlockedCosmeticCount(), 2);
  // The old number 3 stands for CapModern, while 999 matches nothing and is left out of the
  // outfit.
  EXPECT_EQ(flags.GetPlayerOutfit(), Outfit{CosmeticWithLevelV2(item("CapModern"))});

  SaveGame digits = *SaveGame::FromJson(R"({"unlockedCosmeticsString":"20000000002"})");
  digits.UpdateSaveVersion();
  // The string holds only 0 and 2, yet this item ends at level 1: old digits are not simply copied
  // over as levels.
  EXPECT_EQ(digits.GetCosmeticUnlockLevel(item("BanditMask")), 1);
  EXPECT_EQ(digits.GetCosmeticUnlockLevel(item("LongHair")), 2);
}

}  // namespace
}  // namespace Qel
