// The moles' tunnels under Frost Hollow: their door stays boarded up until the mole in the village
// has told of them, and then leads to a run against the clock whose end shows the time.

#include "engine/content/Scenes.h"
#include "engine/ui/Text.h"
#include "engine/world/Object.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveGame.h"
#include "game/menus/windows/MoleLevelEnterUI.h"
#include "game/player/PlayerBearController.h"
#include "play/Programs.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

constexpr int TUNNELS = 1;  // the index of Frost Hollow's tunnels among the mole levels

struct MoleTunnels : PlayTest {
  static bool IsShown(const std::string& path) {
    const Object* object = FindObject(path);
    return object && object->IsActive();
  }
};

TEST_F(MoleTunnels, TheDoorIsBoardedUpUntilTheMolesHaveComeUp) {
  Play("scene level_2\nwait 3\nlisten\nwalk -40 -86\nwalk -30 -90\nwalk -14 -99\nwalk -6 -97");
  for (int frame = 0; frame < 120; ++frame) {
    driver.SteerToward(-6, -104);
    driver.Frames();
  }
  const PlayerBearController& bear = Driver::Bear();
  EXPECT_GT(bear.GetPosition().z, -101.5f) << "the boards stop the bear";
  EXPECT_LT(bear.GetPosition().z, -100) << "right at the boards";
  EXPECT_EQ(bear.GetPlayerState(), PlayerStateType::Grounded);
  EXPECT_FALSE(QelBehaviour::game->moleDialog->GetObject().IsActive());
  EXPECT_FALSE(IsShown("Mole door/Open/Way in"));
  driver.Wait(3);
  EXPECT_EQ(Scenes::Active().Name(), "level_2");
}

TEST_F(MoleTunnels, LongFromTheMoleInTheVillageThroughTheTunnelsToTheirTime) {
  for (const char* route : {"frost_hollow_mole", "frost_hollow_tunnels"})
    FollowRoute(driver, route);
  const SaveGame& save = QelBehaviour::gameSaveData();
  EXPECT_TRUE(save.AreMolesUnlocked());

  // At the way up the clock has stopped, and the dialog shows the run's time, now the best.
  ASSERT_EQ(Scenes::Active().Name(), "level_2_underground");
  const float time = TimerManager::instance->GetTimer();
  std::cout << fmt::format("The run took {:.2f} s\n", time) << std::flush;
  EXPECT_GT(time, 60);
  EXPECT_NEAR(save.GetMoleLevelBestTime(TUNNELS), time, 0.01f);
  const MoleLevelEnterUI& dialog = *QelBehaviour::game->moleDialog;
  ASSERT_TRUE(dialog.GetObject().IsActive());
  ASSERT_TRUE(IsShown("Mole dialog/Results"));
  EXPECT_EQ(FindObject("Mole dialog/Results")->LocalScale(), VEC_ONE);
  EXPECT_EQ(FindObject("Mole dialog/Results/Run/Time")->Require<Text>().GetText(),
            TimerManager::SecondToTime(save.GetMoleLevelBestTime(TUNNELS)));
  driver.Wait(2);
  EXPECT_EQ(TimerManager::instance->GetTimer(), time) << "the clock stays stopped at the way up";

  EXPECT_EQ(CoinsManager::instance->GetCurrentCoinCount(), CoinsManager::COINS_IN_MOLE_LEVELS)
      << "left:" << CoinsLeft();
  EXPECT_EQ(CoinsManager::GetCollectedCoinsInMoleLevel(2), CoinsManager::COINS_IN_MOLE_LEVELS);

  // Up the ladder, the bear comes out at the moles' door.
  driver.Click("Question/Yes");
  driver.WaitForScene("level_2");
  driver.Wait(1);
  EXPECT_LT(Distance(Driver::Bear().GetPosition(), {-6, 0, -96}), 1);
}

}  // namespace
}  // namespace Qel
