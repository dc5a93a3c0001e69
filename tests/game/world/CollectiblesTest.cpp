/*
 * Plays through the coins, keys, cages, gate, heart, chests and sticker of test_level, and checks
 * what reaches the save. Helpers put the bear in front of a named object, strike, and see a
 * rescue's cinematic through to its end. Rescues, coins, the gate and the sticker must leave the
 * saved record alone here, whereas the chests do unlock their rewards in it.
 */
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/flow/QELResourceLoader.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveGame.h"
#include "game/cosmetics/catalogue/CosmeticDataV2.h"
#include "game/player/PlayerBearController.h"
#include "game/world/cages/KeyHelper.h"
#include "game/world/collectibles/KeysManager.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

class Treasures : public PlayTest {
 protected:
  Treasures() { Play("scene test_level"); }

  static SaveGame& Save() { return QelBehaviour::gameSaveData(); }
  static bool IsPrompting(const std::string& name) { return FindObject(name + "/Prompt"); }

  /// From the south, facing it.
  void StandBefore(const std::string& name, float distance) {
    // The bear goes to height 0 whatever the object's own height, so raised pickups are still
    // approached from the ground.
    const Vec3 place = FindObject(name)->Position();
    driver.Place({place.x, 0, place.z - distance});
    Driver::Bear().SetRotation(0.0f);
    driver.Wait(0.8f);
  }
  void Touch(const std::string& name) { StandBefore(name, 0); }
  void Attack() { Play("press Attack\nwait 1"); }
  // Needs the cage's price to be met already, by key or by coins; otherwise no cinematic starts
  // and the assertion fails.
  void Rescue(const std::string& cage) {
    StandBefore(cage, 2);
    Attack();
    ASSERT_TRUE(CinematicManager::IsCinematicRunning());
    Play("wait 3\nclick Resume\nwait 1.5");
  }
};

TEST_F(Treasures, CoinsAreCountedSavedByTheirPlaceAndOpenTheCoinCage) {
  Play("place -43 0 -3\nwalk -51 -3\nstick 0 0\nwait 1");
  const int count = CoinsManager::instance->GetCurrentCoinCount();
  ASSERT_GE(count, 3);
  // The cage costs 5, so the walk must leave the count below that for the refusal at 4 to be
  // tested.
  ASSERT_LT(count, 5);
  // The first '0' stands at index count, so the walked coins are the lowest ids without a gap.
  // With three coins, places 0 to 2 are marked and place 3 is not.
  EXPECT_EQ(CoinsManager::instance->GetCollectedCoinsString().find('0'), count);
  EXPECT_EQ(Save().GetLevelCoinString(1), "");  // the playground keeps no record
  EXPECT_EQ(FindObject("Coin cage")->GetInChildren<Text>()->GetText(), fmt::format("{}/5", count));

  // It opens at exactly its price, and not a coin before.
  const auto collectUpTo = [](int count) {
    CoinsManager& coins = *CoinsManager::instance;
    // Counts down from the highest id, away from the low ones that the walk has already taken.
    for (int id = coins.GetMaxCoinsCount() - 1; coins.GetCurrentCoinCount() < count; --id)
      coins.OnCoinCollected(id);
  };
  collectUpTo(4);
  StandBefore("Coin cage", 2);
  EXPECT_FALSE(IsPrompting("Coin cage"));
  Attack();
  EXPECT_FALSE(CinematicManager::IsCinematicRunning());

  collectUpTo(5);
  Rescue("Coin cage");
  EXPECT_FALSE(FindObject("Coin cage"));
  EXPECT_FALSE(Save().IsBearSaved(3));  // a bear of Shellbrook's, only lent to the playground
}

TEST_F(Treasures, ACagedBearWatchesOnlyABearThatComesNear) {
  const Object& head = *FindObject("Square cage/bear/root/head");
  // Measured afresh at each call, from the head bone's forward to the bear's head, with 10° of
  // slack.
  const auto looksAtTheBear = [&] {
    const Vec3 toBear = Driver::Bear().GetHeadPosition() - head.Position();
    return Angle(head.Rotation() * VEC_FORWARD, toBear) < 10;
  };
  // Two near places in different directions, so a head that merely happens to face one of them
  // fails at the other.
  for (const Vec3& place : {Vec3(-49.5f, 0, 7.5f), Vec3(-53, 0, 7)}) {
    driver.Place(place);
    driver.Wait(1.5f);
    EXPECT_TRUE(looksAtTheBear());
  }
  driver.Place({-41, 0, 10});
  driver.Wait(1.5f);
  EXPECT_FALSE(looksAtTheBear());
}

TEST_F(Treasures, KeysOpenTheirOwnCagesAndRescuesOpenTheGate) {
  const Object& arrow = KeyHelper::instance->GetObject();
  // With 30 on the timer, a time recorded by a rescue would show in the best-time check at the
  // end.
  TimerManager::instance->SetTimer(30);
  Touch("Square key");
  EXPECT_LT(Angle(Horizontal(arrow.Forward()), VEC_FORWARD), 5);
  StandBefore("Star cage", 2);
  // The square key must not be spent on the wrong cage: the rescue of the square cage below still
  // needs it.
  Attack();
  EXPECT_FALSE(Save().IsBearSaved(7));

  Rescue("Square cage");
  EXPECT_FALSE(FindObject("Square cage"));
  EXPECT_EQ(Driver::Bear().keysManager->GetKeyCount(), 0);
  // The arrow is put away far below the ground after the first rescue, and must be back above it
  // after the second.
  EXPECT_LT(arrow.Position().y, -50);
  // One rescue is not enough for the gate; the same touch opens it after both.
  Touch("Bear gate");
  EXPECT_FALSE(Save().IsBearGateOpened(1));

  StandBefore("Star key", 1.8f);  // out of reach of a touch
  // The blow itself has to gather the key here. If it did not, the star cage would stay shut and
  // Rescue would fail.
  Attack();
  Rescue("Star cage");
  EXPECT_GT(arrow.Position().y, 0);
  Touch("Bear gate");
  driver.Wait(3);
  EXPECT_FALSE(FindObject("Bear gate/Door"));
  // None of it reaches Shellbrook's record.
  EXPECT_FALSE(Save().IsBearSaved(1) || Save().IsBearSaved(7) || Save().IsBearGateOpened(1));
  EXPECT_EQ(Save().GetBearPersonalBestTime(1), 0);
  EXPECT_EQ(Save().GetTotalSavedBearsCount(), 0);
}

TEST_F(Treasures, ShellbrooksRescuesNeitherFreeThePlaygroundsBearsNorOpenItsGate) {
  // Writes the record first and then restarts, so the level loads with these bears already marked
  // as saved.
  for (const int bear : {1, 3, 7}) Save().SetBearSaved(bear, true);
  Save().SetBearGateOpened(1, true);
  QelBehaviour::game->RestartLevel();
  // Lets the restart get under way, so that the wait below does not take the state from before it
  // for a finished load.
  driver.Frames();
  driver.WaitUntil("play", [] { return !LevelLoader::isLoading && GameManager::canPause; });

  EXPECT_TRUE(FindObject("Bear gate/Door"));
  EXPECT_EQ(FindObject("Bear gate/Counter/Current Count")->Require<Text>().GetText(), "0");
  const Renderer& bars = FindObject("Square cage/Model/Bars")->Require<Renderer>();
  // Solid bars show a cage that still holds its bear.
  EXPECT_FALSE(bars.SharedMaterial()->IsTransparent());
  Touch("Square key");
  Rescue("Square cage");
  EXPECT_EQ(FindObject("Bear gate/Counter/Current Count")->Require<Text>().GetText(), "1");
}

TEST_F(Treasures, AHeartOnlyGoesToAHurtBearAndGrowsBackUnderIt) {
  const Collider& heart = FindObject("Treasures/Heart")->Require<Collider>();
  Touch("Treasures/Heart");
  // At full health the bear leaves the heart lying, so its collider stays on.
  EXPECT_TRUE(heart.IsEnabled());

  // Steps off and back on, so that the hurt bear's touch is a new one.
  StandBefore("Treasures/Heart", 2);
  Driver::Bear().SetHealth(1);
  Touch("Treasures/Heart");
  // The first touch heals from 1 to 2. The bear then stays put, and the third point must come from
  // the heart growing back under it, later than 28 s but within the next 3.
  driver.Wait(28);
  EXPECT_EQ(Driver::Bear().GetHealth(), 2);
  driver.Wait(3);
  EXPECT_EQ(Driver::Bear().GetHealth(), 3);
}

TEST_F(Treasures, ChestsGiveTheirRewardsOnceAndFreeTheBear) {
  // The second chest's emote is not loadable here, which must not leave the bear frozen.
  for (const std::string chest : {"Hat chest", "Emote chest"}) {
    StandBefore(chest, 5.5f);
    EXPECT_FALSE(IsPrompting(chest));
    StandBefore(chest, 2.5f);
    EXPECT_TRUE(IsPrompting(chest));
    Attack();
    EXPECT_FALSE(Driver::Bear().IsActive());
    Play("wait 2\nclick Reward/Collect\nwait 1");
    // Strikes the opened chest again: it must neither hold the bear a second time nor give a
    // second reward.
    Attack();
    EXPECT_TRUE(Driver::Bear().IsActive());
    // A loader left over from this chest goes at once, so the next round starts without it.
    if (QELResourceLoader::instance) DestroyImmediately(*QELResourceLoader::instance);
  }
  EXPECT_EQ(Save().GetUnlockedCosmeticCountForRarity(CosmeticDataV2::Rarity::SecretChest), 1);
  EXPECT_TRUE(Save().IsEmoteUnlocked(EmoteName::CrocoTaunt));
}

TEST_F(Treasures, AStickerIsCelebratedButNotSavedAndGivesTheBearBack) {
  StandBefore("Gallery", 0.6f);
  EXPECT_FALSE(Save().IsStickerCollected(4));
  EXPECT_FALSE(Driver::Bear().IsActive());
  driver.Wait(4);
  EXPECT_TRUE(Driver::Bear().IsActive());
  // The scale must come back to exactly one, not merely close to it.
  EXPECT_EQ(Driver::Bear().GetObject().LocalScale(), VEC_ONE);
  EXPECT_FALSE(CinematicManager::IsCinematicRunning());
}

}  // namespace
}  // namespace Qel
