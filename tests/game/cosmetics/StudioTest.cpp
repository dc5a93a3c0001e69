/*
 * Plays through the outfit studio in the village: the bear walks onto the stage, which opens the
 * studio, and the tests then select, undo, buy and open boxes through StudioManager and its
 * screen. Results are read from the bear, the current save and the local games service. Leaving
 * and coming back takes a walk off the stage and a wait, because the trigger has a cooldown. Coin
 * balances are first brought to zero where an exact amount matters.
 */
#include "engine/services/LocalGamesService.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ServiceScreen.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/save/SaveManager.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/CosmeticDisplayer.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/studio/LootboxManager.h"
#include "game/cosmetics/studio/StudioManager.h"
#include "game/cosmetics/studio/StudioUI.h"
#include "game/player/PlayerBearController.h"
#include "game/services/GamesServiceManager.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using Rarity = CosmeticDataV2::Rarity;

// Gives the bare catalogue entry without a level; tests that need a pair add the level themselves.
const CosmeticDataV2* Item(std::string_view name) {
  return CosmeticManagerV2::TryGetCosmeticByName(name);
}

/// The village, with the bear on the studio's stage and the help already seen.
class Studio : public PlayTest {
 protected:
  // A place off the stage. Starting from here makes the bear enter the trigger by walking, as a
  // player would.
  static constexpr Vec3 WALKWAY{63.75f, 0.5f, 75.79f};
  static constexpr Vec2 STAGE{75.16f, 72.08f};

  static SaveGame& Save() { return SaveManager::GetCurrentSave(); }
  static BearCosmetics& Bear() { return *Driver::Bear().cosmeticsController; }
  static StudioManager& Manager() { return *StudioManager::instance; }
  static StudioUI& Screen() { return *Manager().GetStudioUI(); }
  static bool Wears(std::string_view name) { return Bear().IsCosmeticEquipped(Item(name)); }

  void SetUp() override {
    driver.StartIn("hub");
    // Skips the opening scenes by pressing on. The limit of 100 presses, about 40 seconds of game
    // time, keeps a scene that does not end from hanging the test.
    for (int i = 0; i < 100 && CinematicManager::IsCinematicRunning(); ++i) {
      driver.Press("UISubmit");
      driver.Wait(0.4f);
    }
    Save().SetCharacterCutsceneViewed(MarkerType::Studio);
    WalkIn();
  }

  void WalkIn() {
    driver.Place(WALKWAY);
    driver.Wait(0.3f);
    driver.Walk(STAGE.x, STAGE.y);
    // The stick is released so that the bear stays on the stage while the studio opens during the
    // wait.
    driver.Stick({0, 0});
    driver.Wait(1);
  }

  // Goes through the manager, so the change is also recorded in the history. Equipping on the bear
  // directly is not, and has to be followed by RecordOutfitChange.
  void Select(std::string_view name, int level = 1) {
    Manager().OnCosmeticSelected(Item(name), level);
  }
};

/// The village before the bear comes into the studio.
class StudioAhead : public Studio {
 protected:
  // Repeats the set-up of Studio without the walk, so the studio is still closed when the test
  // begins.
  void SetUp() override {
    driver.StartIn("hub");
    for (int i = 0; i < 100 && CinematicManager::IsCinematicRunning(); ++i) {
      driver.Press("UISubmit");
      driver.Wait(0.4f);
    }
    Save().SetCharacterCutsceneViewed(MarkerType::Studio);
  }
};

TEST_F(StudioAhead, TheListIsBuiltInTheVillageAndShowsWhatTheBearWearsAndOwnsOnComingIn) {
  driver.Wait(1);
  ASSERT_FALSE(StudioManager::isRunning);
  EXPECT_EQ(Screen().GetButtonCount(),
            static_cast<int>(CosmeticManagerV2::Instance().cosmetics.size()));
  CosmeticDisplayer& crown = *Screen().GetButtonForCosmetic(Item("Crown"));
  CosmeticDisplayer& cape = *Screen().GetButtonForCosmetic(Item("Cape"));
  // Asks for the mark's own state, because the screen around it may be hidden while the studio is
  // closed.
  const auto shows = [](const CosmeticDisplayer& tile, const char* mark) {
    return tile.GetObject().Find(mark)->IsActiveSelf();
  };
  ASSERT_TRUE(shows(crown, "Lock") && !shows(crown, "Tick"));

  // The save and the bear change after the list has been built, so coming in has to refresh tiles
  // that already exist.
  Save().SetCosmeticUnlockLevel(Item("Crown"), 1);
  Bear().EquipCosmetic(Item("Crown"), 1);
  Save().SetCosmeticUnlockLevel(Item("Cape"), 2);
  WalkIn();
  ASSERT_TRUE(StudioManager::isRunning);
  EXPECT_TRUE(!shows(crown, "Lock") && shows(crown, "Tick"));
  EXPECT_EQ(cape.GetCurrentDisplayedLevel(), 2);
}

TEST_F(Studio, AChangeAfterUndoingDropsWhatCouldBeRedoneAndTheSameOutfitAddsNoRecord) {
  ASSERT_TRUE(StudioManager::isRunning);
  // Later numbers are relative to this, since coming in may already have left a record.
  const int start = Manager().GetHistoryIndex();
  Select("Fez");
  Select("ShirtRed");
  Select("SkinPink");
  EXPECT_EQ(Manager().GetHistoryIndex(), start + 3);
  Manager().UndoOutfit();
  Manager().UndoOutfit();
  EXPECT_TRUE(Wears("Fez"));
  EXPECT_FALSE(Wears("ShirtRed"));
  EXPECT_TRUE(Manager().CanRedoOutfit());
  // After two undos the index is start + 1. The glasses become record start + 2 and the shirt and
  // the skin are dropped, which leaves start + 3 records, counting from zero.
  Select("Glasses");
  EXPECT_FALSE(Manager().CanRedoOutfit());
  EXPECT_EQ(Manager().GetHistoryCount(), start + 3);

  // The same pairs in another order are the same outfit.
  Bear().ClearOutfit();
  Bear().EquipCosmetic(Item("Glasses"), 1);
  Bear().EquipCosmetic(Item("Fez"), 1);
  Manager().RecordOutfitChange();
  EXPECT_EQ(Manager().GetHistoryCount(), start + 3);
  // Had the reordered outfit been recorded, this undo would lead to the same pairs and the glasses
  // would still be on.
  Manager().UndoOutfit();
  EXPECT_FALSE(Wears("Glasses"));
}

TEST_F(Studio, LeavingKeepsOwnedLevelsOnlyAndTheTriggerWaitsHalfASecond) {
  // A level above the owned one is taken off, and what was worn on entry in that slot returns.
  Manager().Exit();
  Save().SetCosmeticUnlockLevel(Item("HawaiianShirt"), 1);
  Save().SetCosmeticUnlocked(Item("ShirtRed"), true);
  Bear().SetOutfit({CosmeticWithLevelV2(Item("ShirtRed"))});
  driver.Place(WALKWAY);
  // Longer than the trigger's cooldown, so that the walk in opens the studio.
  driver.Wait(1);
  WalkIn();
  ASSERT_TRUE(StudioManager::isRunning);
  // Level 2 is above the owned level 1. It may be tried on in the studio and takes the place of
  // ShirtRed until the exit.
  Select("HawaiianShirt", 2);
  EXPECT_FALSE(Wears("ShirtRed"));
  Manager().Exit();
  EXPECT_TRUE(Wears("ShirtRed"));
  EXPECT_FALSE(Wears("HawaiianShirt"));
  EXPECT_EQ(Save().GetPlayerOutfit(), Outfit{CosmeticWithLevelV2(Item("ShirtRed"))});

  // Coming straight back opens it only once half a second has passed.
  driver.Wait(StudioManager::TRIGGER_COOLDOWN - 0.02f);
  Manager().Enter();
  EXPECT_FALSE(StudioManager::isRunning);
  // The first try comes 0.02 seconds before the cooldown ends and this one 0.02 seconds after it.
  driver.Wait(0.04f);
  Manager().Enter();
  EXPECT_TRUE(StudioManager::isRunning);
}

TEST_F(Studio, AForcedCloseWithTheBuyWindowOpenComesBackToTheShop) {
  Save().AddTotalCoinCount(5000);
  Screen().OpenShopWindow(true);
  driver.Wait(0.1f);
  driver.Click("Offer/Item 1");
  ASSERT_TRUE(Screen().IsBuyWindowOpen());

  // Closes the studio without going back through the buy window, which must not be left open for
  // the next visit.
  StudioManager::TryForceCloseStudio();
  EXPECT_FALSE(StudioManager::isRunning);
  driver.Place(WALKWAY);
  driver.Wait(1);
  WalkIn();
  ASSERT_TRUE(StudioManager::isRunning);
  EXPECT_FALSE(Screen().IsBuyWindowOpen());
  EXPECT_TRUE(FindObject("Screen/Shop")) << "a screen to go on from";
  EXPECT_FALSE(FindObject("Screen/Buy"));
}

TEST_F(Studio, TheBuyButtonWaitsForTheWindowAndTheBalanceGoesExactlyToZero) {
  const CosmeticDataV2* cap = Item("CapClassic");
  // Empties the purse, so that the price added next is all there is and the purchase has to end at
  // exactly zero.
  Save().SubTotalCoinCount(Save().GetSavedCoinBalance());
  Save().AddTotalCoinCount(StudioManager::GetItemBuyPrice(Rarity::Common));
  Screen().OpenShopWindow(true);
  Screen().OpenBuyWindow(cap);
  driver.Wait(StudioUI::BUY_WINDOW_DELAY - 0.02f);
  // Pressed 0.02 seconds too early, so nothing may be bought.
  Manager().BuyItem(cap);
  EXPECT_EQ(Save().GetCosmeticUnlockLevel(cap), 0);
  // Later than the window's delay, and than the debounce of the press before.
  driver.Wait(0.06f);
  Manager().BuyItem(cap);
  EXPECT_EQ(Save().GetCosmeticUnlockLevel(cap), 1);
  EXPECT_EQ(Save().GetSavedCoinBalance(), 0);

  // Hive and Hidden items cost as much as Legendary ones.
  const std::pair<Rarity, int> prices[] = {{Rarity::Common, 100}, {Rarity::Rare, 300},
                                           {Rarity::Epic, 1000},  {Rarity::Legendary, 2500},
                                           {Rarity::Hive, 2500},  {Rarity::Hidden, 2500}};
  for (const auto& [rarity, price] : prices)
    EXPECT_EQ(StudioManager::GetItemBuyPrice(rarity), price);
}

TEST_F(Studio, BoxesPayBackWhatIsOwnedInFullAndAnEmptiedRavoBoxTakesNothing) {
  const CosmeticDataV2* epic = Item("Unicorn");
  // A new item is unlocked and pays nothing. The same item drawn again pays coins back: 200 for
  // this Epic one and 20 for the Common one below.
  EXPECT_EQ(Manager().GetLootboxReward(epic), 0);
  EXPECT_EQ(Save().GetCosmeticUnlockLevel(epic), 1);
  EXPECT_EQ(Manager().GetLootboxReward(epic), 200);
  EXPECT_EQ(Manager().GetLootboxReward(Item("CapClassic")), 0);
  EXPECT_EQ(Manager().GetLootboxReward(Item("CapClassic")), 20);
  EXPECT_EQ(Manager().GetLootboxReward(nullptr), 0);

  auto& opener = Manager().GetObject().Find("Box opening")->Require<LootboxManager>();
  // With all items of this rarity owned the box has nothing left to give, so it must refuse and
  // leave the full price in the purse.
  for (const CosmeticDataV2* item : CosmeticManagerV2::GetRarityList(Rarity::RAVO)) {
    Save().SetCosmeticUnlocked(item, true);
  }
  Save().SubTotalCoinCount(Save().GetSavedCoinBalance());
  Save().AddTotalCoinCount(LootboxManager::LOOTBOX_PRICE_RAVO);
  EXPECT_FALSE(opener.TryOpenLootbox(Manager(), LootboxType::Ravo, {}));
  EXPECT_EQ(Save().GetSavedCoinBalance(), LootboxManager::LOOTBOX_PRICE_RAVO);

  // With exactly the price, a box opens and leaves nothing.
  Save().SubTotalCoinCount(Save().GetSavedCoinBalance());
  // One coin short has to be refused without taking anything, since adding a single coin must then
  // be enough.
  Save().AddTotalCoinCount(LootboxManager::LOOTBOX_PRICE_NORMAL - 1);
  EXPECT_FALSE(opener.TryOpenLootbox(Manager(), LootboxType::Normal, {}));
  Save().AddTotalCoinCount(1);
  EXPECT_TRUE(opener.TryOpenLootbox(Manager(), LootboxType::Normal, {}));
  const int refund = Save().GetSavedCoinBalance();
  // The draw is random, so the balance is either 0 for a new item or one of the amounts paid back
  // for an owned one.
  EXPECT_TRUE(refund == 0 || refund == 20 || refund == 50 || refund == 200) << refund;
}

TEST_F(Studio, ABoxReportsEpicsAndTheCollectionAndLeavingReportsAWholeOutfit) {
  ASSERT_TRUE(GamesServiceManager::instance);
  GamesServiceManager::instance->LoginToGamesServiceManually();
  // The sign-in screen needs a frame to appear before an answer can be chosen.
  driver.Frames();
  ServiceScreen::Front()->Choose("Yes, sign in");
  driver.Wait(0.5f);
  const LocalGamesService& games = PlatformServices::LocalGames();

  const int owned = Save().GetUnlockedCosmeticCount();
  EXPECT_EQ(Manager().GetLootboxReward(Item("CapClassic")), 0);
  driver.Wait(0.5f);
  EXPECT_EQ(games.Progress("epic_lootbox"), 0);
  // The share is worked out from what was owned before. With four items owned, the fifth would
  // make 5 of 25, or 20 percent.
  EXPECT_NEAR(games.Progress("twenty_five_items"), (owned + 1) * 100.0 / 25, 0.01);
  EXPECT_EQ(Manager().GetLootboxReward(Item("Unicorn")), 0);
  driver.Wait(0.5f);
  EXPECT_EQ(games.Progress("epic_lootbox"), 100);

  // Head, body, fur and Zavori, all owned, worn on the way out.
  for (const char* name : {"Fez", "ShirtRed", "SkinPink"}) {
    Save().SetCosmeticUnlocked(Item(name), true);
    Select(name);
  }
  Manager().Exit();
  driver.Wait(0.5f);
  EXPECT_EQ(games.Progress("complete_outfit"), 0) << "no Zavori item";
  Save().SetCosmeticUnlocked(Item("ZavoriRed"), true);
  // The first three items are owned, so they stay on through the exit, and the second visit adds
  // just the missing Zavori item.
  driver.Place(WALKWAY);
  driver.Wait(1);
  WalkIn();
  Select("ZavoriRed");
  Manager().Exit();
  driver.Wait(0.5f);
  EXPECT_EQ(games.Progress("complete_outfit"), 100);
}

}  // namespace
}  // namespace Qel
