// The daily missions played as a player plays them: from Ruzaziviv's counter in the village, on
// the day that offers each one.
#include "engine/platform/WallClock.h"
#include "engine/ui/Text.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/save/SaveManager.h"
#include "game/levels/hub/DateTimeManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/levels/missions/MissionController.h"
#include "game/levels/missions/MissionGoals.h"
#include "game/levels/missions/MissionManager.h"
#include "game/player/PlayerBearController.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

constexpr int EGG_HUNT = 6;

struct MissionRoad : PlayTest {
  MissionRoad() {
    WallClock::SetSource([this] { return now; });
  }
  ~MissionRoad() override { WallClock::SetSource(nullptr); }

  static SaveGame& Save() { return SaveManager::GetCurrentSave(); }

  /// Moves the clock on to noon of the next day that offers this mission.
  void SetDayOf(int mission) {
    now += DateTimeManager::MISSION_TIME + 7200 - DateTimeManager::GetSecondsInDay();
    driver.Wait(1.5f);
    const int today = MissionManager::GetTodayMissionID();
    now += 86400.0 *
           ((mission - today + MissionManager::MISSION_COUNT) % MissionManager::MISSION_COUNT);
    driver.Wait(1.5f);
  }

  void SitThroughCinematics() {
    driver.Stick({0, 0});
    for (int i = 0; i < 200 && CinematicManager::IsCinematicRunning(); ++i) {
      driver.Press("Jump");
      driver.Wait(0.3f);
    }
    driver.Wait(1);
  }

  /// From where a bear back from a mission stands, to the counter, and the day's mission started.
  void StartTodaysMissionAtTheCounter() {
    driver.Place(FindObject("Respawn Points/Mission")->Position());
    Play("walk 34.7 100.6\nwait 0.5\npress Attack\nwait 1.5");
    ASSERT_TRUE(HubManager::instance->IsShopOpened());
    driver.Click("Missions/Start");
    driver.WaitUntil("the mission", [] { return MissionController::instance != nullptr; });
    SitThroughCinematics();
  }

  static bool IsShown(std::string_view path) {
    const Object* object = FindObject(path);
    return object && object->IsActive();
  }

  double now = 1.8e9;
};

TEST_F(MissionRoad, LongTheEggHuntRunsOutOfTimeAndIsOfferedAgainForALife) {
  driver.StartIn("hub");
  SitThroughCinematics();
  SetDayOf(EGG_HUNT);
  ASSERT_EQ(MissionManager::GetTodayMissionID(), EGG_HUNT);
  ASSERT_EQ(Save().GetMissionLifeCount(), 3);

  // The first try: the bear strolls onto the beach, which starts the clock, and stays there until
  // the five minutes are up.
  StartTodaysMissionAtTheCounter();
  EXPECT_EQ(GameManager::GetCurrentLevelName(), "level_1");
  EXPECT_EQ(Save().GetMissionLifeCount(), 2);
  EXPECT_FALSE(IsShown("Cages"));
  EXPECT_FALSE(IsShown("Coins/Coin"));
  EXPECT_TRUE(IsShown("Player UI/Coins/Headset"));
  EXPECT_NEAR(TimerManager::instance->GetTimer(), EggHunt::DURATION, 5);
  Play("walk 4 -74");
  driver.WaitUntil(
      "the mission lost", [] { return IsShown("Mission lost"); }, 320);
  EXPECT_EQ(FindObject("Mission lost/Lives/Count")->Require<Text>().GetText(), "x2");
  EXPECT_TRUE(IsShown("Mission lost/Buttons/Start over"));

  // Another go costs another life, and the hunt hides three eggs again.
  driver.Click("Start over");
  driver.WaitUntil("the mission again", [] {
    return MissionController::instance && !MissionController::instance->MissionEnded();
  });
  SitThroughCinematics();
  EXPECT_EQ(Save().GetMissionLifeCount(), 1);
  EXPECT_EQ(FindObject("Egg hunt/Eggs")->ChildCount(), EggHunt::EGGS_TO_FIND);
  EXPECT_EQ(Save().GetRuzazivivTokenCount(), 0);
}

}  // namespace
}  // namespace Qel
