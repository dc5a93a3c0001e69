// Sandcomb Desert's daily missions, played as a player plays them: from Ruzaziviv's counter in the
// village, on the day that offers each one, to the win.
#include "engine/world/Time.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/TimerManager.h"
#include "game/levels/missions/MissionGoals.h"
#include "game/player/PlayerBearController.h"
#include "play/MissionRoad.h"

namespace Qel {
namespace {

constexpr int FLOOD = 7;

struct SandcombMissions : MissionRoad {
  /// The day of that mission, the walk to the counter, and the desert with its usual contents off.
  void StartInTheDesert(int mission) {
    driver.StartIn("hub");
    SitThroughCinematics();
    SetDayOf(mission);
    ASSERT_EQ(MissionManager::GetTodayMissionID(), mission);
    StartTodaysMissionAtTheCounter();
    ASSERT_EQ(GameManager::GetCurrentLevelName(), "level_3");
    for (const char* group : {"Cages", "NPCs", "Enemies", "Hearts", "Stickers", "Coins/Coin"})
      EXPECT_FALSE(IsShown(group)) << group;
  }

  /// Steers the bear into him, until the win stops it.
  void WalkInto(std::string_view path) {
    const Vec3 goal = FindObject(path)->Position();
    driver.WaitUntil(
        "the bear at " + std::string(path),
        [&] {
          driver.SteerToward(goal.x, goal.z);
          return IsShown("Mission won");
        },
        10);
    driver.Stick({0, 0});
  }

  /// The first win of the day gives a token, and the life that the start took back.
  void ExpectTheDaysWin() {
    driver.WaitUntil(
        "the mission won", [] { return IsShown("Mission won"); }, 5);
    EXPECT_EQ(Save().GetRuzazivivTokenCount(), 1);
    EXPECT_EQ(Save().GetMissionLifeCount(), 3);
    EXPECT_TRUE(Save().IsTodayMissionFinished());
  }
};

TEST_F(SandcombMissions, LongTheFloodChasesTheBearUpTheMesasToRuzaziviv) {
  StartInTheDesert(FLOOD);
  const auto& flood = FindObject("Rising water/Flood")->Require<Flooding>();
  const float low = flood.WaterHeight();

  // Off north-east from the square, clear of the burrowers' pan, while the oasis fills.
  const float start = Time::Now();
  Play("walk 30 5\nwalk 60 18\nwalk 100 14");
  EXPECT_GT(flood.WaterHeight(), low + 3);
  Play("jump 100 8 23\nwalk 110 38\njump 112 14 43\nwalk 106 55\njump 106 20 59\nwalk 106 61");
  WalkInto("Rising water/Ruzaziviv");
  ExpectTheDaysWin();
  // By then the water has spread over the desert floor, 6 above the spring's bed.
  EXPECT_GT(FindObject("Rising water/Flood/Water")->Position().y, 0);
  EXPECT_EQ(Driver::Bear().GetHealth(), Driver::Bear().GetMaxHealth());

  // It goes on rising to 20 above where it began, which takes it about 67 s, and no further.
  driver.Wait(start + 64 - Time::Now());
  EXPECT_LT(flood.WaterHeight(), low + 20);
  driver.Wait(6);
  EXPECT_NEAR(flood.WaterHeight(), low + 20, 0.1f);
}

}  // namespace
}  // namespace Qel
