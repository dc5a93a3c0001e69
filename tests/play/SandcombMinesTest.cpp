// Sandcomb Desert's mine and the moles' tunnels under it, played as a player plays them: carts
// carried to the rail in the order of a gate's signs, and the run against the clock to the way up.
#include "engine/content/Scenes.h"
#include "game/core/QelBehaviour.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveGame.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/menus/windows/MoleLevelEnterUI.h"
#include "game/player/PlayerBearController.h"
#include "game/player/travel/LevelTransitionTrigger.h"
#include "game/world/puzzles/DoorPuzzle.h"
#include "play/Programs.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

constexpr int SANDSTONE_TUNNELS = 2;  // the tunnels' index among the mole levels

struct SandcombMines : PlayTest {
  static bool IsShown(const std::string& path) {
    const Object* object = FindObject(path);
    return object && object->IsActive();
  }
};

TEST_F(SandcombMines, LongThreeCartsInTheSignsOrderOpenTheVaultOfTheMinersChest) {
  const CosmeticDataV2* helmet = CosmeticManagerV2::TryGetCosmeticByName("MinerHelmet");
  FollowRoute(driver, "sandcomb_mines");
  EXPECT_TRUE(FindObject("Mines/Cart hall/Cart gate")->Require<DoorPuzzle>().IsCompleted());
  EXPECT_TRUE(QelBehaviour::gameSaveData().IsCosmeticUnlocked(helmet));
}

TEST_F(SandcombMines, LongFromTheMolesDoorInTheMineThroughTheTunnelsAndUpAgain) {
  for (const char* route : {"sandcomb_mole_door", "sandcomb_tunnels"}) FollowRoute(driver, route);
  ASSERT_EQ(Scenes::Active().Name(), "level_3_underground");
  EXPECT_TRUE(FindObject("Old cart hall/Cart hall/Cart gate")->Require<DoorPuzzle>().IsCompleted());
  EXPECT_EQ(CoinsManager::instance->GetCurrentCoinCount(), CoinsManager::COINS_IN_MOLE_LEVELS)
      << "left:" << CoinsLeft();

  // The clock stopped at the way up, and the dialog there shows the run's time, now the best.
  const SaveGame& save = QelBehaviour::gameSaveData();
  const float time = TimerManager::instance->GetTimer();
  std::cout << fmt::format("The run took {:.2f} s\n", time) << std::flush;
  EXPECT_GT(time, 60);
  EXPECT_TRUE(FindObject("Way up/Exit")->Require<LevelTransitionTrigger>().IsTimerValid());
  EXPECT_NEAR(save.GetMoleLevelBestTime(SANDSTONE_TUNNELS), time, 0.01f);
  EXPECT_TRUE(QelBehaviour::game->moleDialog->GetObject().IsActive());
  EXPECT_TRUE(IsShown("Mole dialog/Results"));
  driver.Wait(2);
  EXPECT_EQ(TimerManager::instance->GetTimer(), time) << "the clock stays stopped at the way up";
  EXPECT_EQ(CoinsManager::GetCollectedCoinsInMoleLevel(3), CoinsManager::COINS_IN_MOLE_LEVELS);

  // Up the ladder, the bear comes out in the mine's gallery, before the moles' door.
  driver.Click("Question/Yes");
  driver.WaitForScene("level_3");
  driver.Wait(1);
  EXPECT_LT(Distance(Driver::Bear().GetPosition(), {-130.5f, 0.05f, 116}), 1.5f);
}

}  // namespace
}  // namespace Qel
