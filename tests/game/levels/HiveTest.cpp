// The hive's areas and checkpoints, and what a reload at a checkpoint keeps of the run.
#include "engine/world/Object.h"
#include "game/core/QelBehaviour.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveGame.h"
#include "game/levels/hive/HiveManager.h"
#include "game/player/PlayerBearController.h"
#include "game/world/collectibles/Sticker.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

constexpr Vec3 HIVE_DOOR{0, 6, 42.5f};
constexpr Vec3 FACTORY_ARRIVAL{500, -10, -52};

struct Hive : PlayTest {
  Hive() { Play("scene hive"); }

  static SaveGame& Save() { return QelBehaviour::gameSaveData(); }
  static HiveManager& Manager() { return *HiveManager::instance; }
  static bool IsShown(std::string_view path) {
    const Object* object = FindObject(path);
    return object && object->IsActive();
  }
  static int RunCoins() { return CoinsManager::instance->GetCurrentCoinCount(); }

  /// Walks the bear through the first coins of the trail, one by one.
  void PickUpTrailCoins(int count) {
    const int before = RunCoins();
    for (int i = 0; i < count; ++i) {
      driver.Place({1, 0, -50.0f + 3 * i});
      driver.WaitUntil(
          "the coin", [&] { return RunCoins() == before + i + 1; }, 1);
    }
  }
  void GoInByTheHivesDoor() {
    driver.Place(HIVE_DOOR);
    driver.WaitUntil("the factory", [] { return Manager().GetCurrentCheckpoint() == 1; });
    driver.Wait(1);
  }
  void RespawnAtTheCheckpoint() {
    QelBehaviour::game->RespawnAtCheckpoint();
    driver.WaitUntil("the reload", [] { return LevelLoader::isLoading; });
    driver.WaitUntil("the hive again", [] { return !LevelLoader::isLoading; });
    driver.Wait(1.5f);
  }
};

TEST_F(Hive, OnlyTheMeadowIsShownAtTheStartAndTheDoorLeadsIntoTheFactory) {
  EXPECT_TRUE(IsShown("Outdoors"));
  EXPECT_FALSE(IsShown("Factory"));
  EXPECT_FALSE(IsShown("Backyard"));
  EXPECT_EQ(Manager().GetCurrentCheckpoint(), 0);

  GoInByTheHivesDoor();
  EXPECT_FALSE(IsShown("Outdoors"));
  EXPECT_TRUE(IsShown("Factory"));
  EXPECT_LT(Distance(Driver::Bear().GetPosition(), FACTORY_ARRIVAL), 1.5f);
}

TEST_F(Hive, ACheckpointNeverGoesBackAndAFarOneOrAHigherSkipIndexStillLandsOnTheList) {
  GoInByTheHivesDoor();
  Manager().SetCheckpoint(3);
  Manager().SetCheckpoint(2);
  EXPECT_EQ(Manager().GetCurrentCheckpoint(), 3);

  Manager().RemoveSkipCollider(7);
  EXPECT_FALSE(IsShown("Factory/Back door/Seal"));
  EXPECT_TRUE(IsShown("Factory/Wax gate/Seal"));
}

// A reload used to bank the run's coins, then count them again as the new run's, so that every
// death paid them once more.
TEST_F(Hive, AReloadAtACheckpointPutsTheRunBackAndBanksEachCoinOnce) {
  const int balance = CoinsManager::GetTotalCoinCount();
  PickUpTrailCoins(3);
  ASSERT_EQ(RunCoins(), 3);
  GoInByTheHivesDoor();

  RespawnAtTheCheckpoint();
  EXPECT_EQ(CoinsManager::GetTotalCoinCount(), balance + 3);
  EXPECT_EQ(RunCoins(), 3);
  const Object& coins = CoinsManager::instance->GetObject();
  for (int id = 0; id < 4; ++id) EXPECT_EQ(coins.Child(id).IsActiveSelf(), id == 3) << id;
  EXPECT_EQ(Manager().GetCurrentCheckpoint(), 1);
  EXPECT_TRUE(IsShown("Factory"));
  EXPECT_FALSE(IsShown("Outdoors"));
  EXPECT_LT(Distance(Driver::Bear().GetPosition(), FACTORY_ARRIVAL), 1.5f);
  // Checkpoint 1 is before both blockers.
  EXPECT_TRUE(IsShown("Factory/Wax gate/Seal"));

  RespawnAtTheCheckpoint();
  EXPECT_EQ(CoinsManager::GetTotalCoinCount(), balance + 3);
  EXPECT_EQ(RunCoins(), 3);

  // Coins picked up after a reload are banked on top, once.
  driver.Place({500, -10, -48});
  driver.Wait(0.5f);
  ASSERT_EQ(RunCoins(), 4);
  RespawnAtTheCheckpoint();
  EXPECT_EQ(CoinsManager::GetTotalCoinCount(), balance + 4);
  EXPECT_EQ(RunCoins(), 4);
}

TEST_F(Hive, AReloadRemembersTheGoneStickersAndCaterpillarAndRemovesTheBlockersBehindIt) {
  // Stickers 12 and 14 have been collected, which takes them out of the level.
  const auto stickers = [] { return Manager().GetLevelStickers(); };
  ASSERT_EQ(stickers().size(), 3);
  Destroy(stickers()[0]->GetObject());
  Destroy(stickers()[2]->GetObject());
  driver.Frames(2);
  GoInByTheHivesDoor();
  Manager().SetCheckpoint(3);

  RespawnAtTheCheckpoint();
  ASSERT_TRUE(HiveManager::savedState);
  EXPECT_EQ(HiveManager::savedState->collectedStickers, "101");
  EXPECT_FALSE(HiveManager::savedState->beatCaterpillar) << "it still crawls in its larder";
  EXPECT_FALSE(stickers()[0]);
  EXPECT_TRUE(stickers()[1]);
  EXPECT_FALSE(stickers()[2]);
  // Checkpoint 3 is the factory's back door: the backyard, past both blockers.
  EXPECT_TRUE(IsShown("Backyard"));
  EXPECT_FALSE(IsShown("Factory"));
  EXPECT_LT(Distance(Driver::Bear().GetPosition(), Vec3(500, -100, 422)), 1.5f);
  Manager().LoadArea(HiveManager::FACTORY_AREA);
  EXPECT_TRUE(IsShown("Factory/Gallery"));
  EXPECT_FALSE(IsShown("Factory/Wax gate/Seal"));
  EXPECT_FALSE(IsShown("Factory/Back door/Seal"));
}

// The run used to outlive the hive, so that the next visit, even on another slot, started without
// the coins, stickers and caterpillar of the one before.
TEST_F(Hive, LeavingForAnyOtherSceneForgetsTheRun) {
  for (const char* scene : {"save_select", "hub"}) {
    SCOPED_TRACE(scene);
    HiveManager::savedState.emplace().SaveCurrentState();
    HiveManager::targetRespawnCheckpoint = 2;
    LevelLoader::LoadLevel(scene, 0, false, false);
    driver.WaitForScene(scene);
    EXPECT_FALSE(HiveManager::savedState);
    EXPECT_EQ(HiveManager::targetRespawnCheckpoint, 0);
  }
}

}  // namespace
}  // namespace Qel
