// The daily missions played as a player plays them: from Ruzaziviv's counter in the village, on
// the day that offers each one.
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/world/Time.h"
#include "game/camera/CameraManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/TimerManager.h"
#include "game/levels/missions/MissionGoals.h"
#include "game/player/PlayerBearController.h"
#include "play/MissionRoad.h"

namespace Qel {
namespace {

constexpr int HOT_FLOOR = 0, FROST_EGG_HUNT = 2, FROST_HOT_FLOOR = 5, EGG_HUNT = 6,
              OBSTACLE_RUN = 9;

TEST_F(MissionRoad, LongTheEggHuntIsLostOnceToTheClockAndThenWon) {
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

  // Round the bay past every hiding place, and back to Ruzaziviv with the three eggs.
  const float start = Time::Now();
  WinByRoute("mission_shellbrook_eggs");
  const float taken = Time::Now() - start;
  EXPECT_EQ(FindObject("Egg hunt/Eggs")->ChildCount(), 0);
  EXPECT_EQ(Save().GetRuzazivivTokenCount(), 1);
  EXPECT_EQ(Save().GetMissionLifeCount(), 2);
  EXPECT_TRUE(Save().IsTodayMissionFinished());
  // The window tells the time that the hunt took, not the time that was left.
  EXPECT_NEAR(ShownSeconds(), taken, 3) << "over " << taken << " s";
}

TEST_F(MissionRoad, LongTheHotFloorPaysItsTokenOnceADayAndIsThenPractisedForNothing) {
  driver.StartIn("hub");
  SitThroughCinematics();
  SetDayOf(HOT_FLOOR);
  StartTodaysMissionAtTheCounter();
  EXPECT_EQ(Save().GetMissionLifeCount(), 2);
  EXPECT_TRUE(IsShown("Hot floor"));

  // The lava wells up round the spawn rock, and a bear that steps off into it is burnt and put
  // back on the rock.
  driver.Wait(8);
  const Vec3 spawn = FindObject("Hot floor/Spawn")->Position();
  Play("walk -4 -86\nwait 3");
  EXPECT_EQ(Driver::Bear().GetHealth(), 2);
  EXPECT_LT(glm::distance(Driver::Bear().GetPosition(), spawn), 1.5f);

  WinByRoute("mission_shellbrook_lava");
  EXPECT_EQ(Save().GetRuzazivivTokenCount(), 1);
  EXPECT_EQ(Save().GetMissionLifeCount(), 3);
  const Object& token = *FindObject("Mission token");
  EXPECT_TRUE(token.IsActive());
  EXPECT_EQ(token.Parent(), &QelBehaviour::cameraManager->mainCamera->GetObject());

  // The next go, the same day, is practice: it spends no life and earns nothing.
  driver.Click("Go home");
  driver.WaitForScene("hub");
  SitThroughCinematics();
  StartTodaysMissionAtTheCounter();
  EXPECT_EQ(Save().GetMissionLifeCount(), 3);
  // The crust that floats the straight way to Ruzaziviv is too hot to stand on.
  Play("wait 8\njump -1 2.2 -72\nwait 3");
  EXPECT_EQ(Driver::Bear().GetHealth(), 2);
  EXPECT_LT(glm::distance(Driver::Bear().GetPosition(), spawn), 1.5f);
  WinByRoute("mission_shellbrook_lava");
  EXPECT_EQ(Save().GetRuzazivivTokenCount(), 1);
  EXPECT_EQ(Save().GetMissionLifeCount(), 3);
  EXPECT_FALSE(FindObject("Mission token"));
}

// One after another, on the days that offer them, each won at its first try.
TEST_F(MissionRoad, LongFrostHollowsMissionsAreEachWonFromTheCounter) {
  struct Mission {
    int id;
    const char *root, *route;
  };
  driver.StartIn("hub");
  SitThroughCinematics();
  int tokens = 0;
  for (const auto& [id, root, route] :
       {Mission{FROST_EGG_HUNT, "Egg hunt", "mission_frost_hollow_eggs"},
        {FROST_HOT_FLOOR, "Hot floor", "mission_frost_hollow_lava"},
        {OBSTACLE_RUN, "Obstacle run", "mission_frost_hollow_run"}}) {
    SCOPED_TRACE(root);
    SetDayOf(id);
    StartTodaysMissionAtTheCounter();
    EXPECT_EQ(GameManager::GetCurrentLevelName(), "level_2");
    EXPECT_TRUE(IsShown(root));
    EXPECT_FALSE(IsShown("Cages"));
    EXPECT_EQ(Save().GetMissionLifeCount(), 2);
    const float start = Time::Now();
    WinByRoute(route);
    EXPECT_EQ(Save().GetRuzazivivTokenCount(), ++tokens);
    EXPECT_EQ(Save().GetMissionLifeCount(), 3);
    if (id == FROST_EGG_HUNT) {
      EXPECT_NEAR(ShownSeconds(), Time::Now() - start, 3);
    }
    driver.Click("Go home");
    driver.WaitForScene("hub");
    SitThroughCinematics();
  }
}

}  // namespace
}  // namespace Qel
