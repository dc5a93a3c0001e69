// The Big Climb's clock and its ways home, played alone in the village.

#include "engine/world/Object.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/save/SaveManager.h"
#include "game/levels/hub/ClimbChallengeController.h"
#include "game/levels/hub/HubManager.h"
#include "game/player/PlayerBearController.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

// Plays the climb alone and checks when its clock is held, when it runs and which way home counts
// as a win. The fixture presses the village's button once, so a test begins on the course with the
// bear in the start zone. From there the tests move the bear or call the controller's zone and
// lever methods directly, then read the timer, the save and the statue.
constexpr Vec3 FIRST_STONE{-80, 1.2f, -53};
constexpr Vec3 START_SPOT{-80, 0.05f, -68};

struct ClimbChallenge : PlayTest {
  ClimbChallenge() {
    driver.StartIn("hub");
    HubManager::instance->OnClimbChallengeSpawnButtonPressed();
    // The trip takes a while after the press; the tests expect the bear to have arrived by the end
    // of this wait.
    driver.Wait(1.5f);
  }
  static ClimbChallengeController& Climb() { return *ClimbChallengeController::instance; }
  static TimerManager& Timer() { return *TimerManager::instance; }
  static ClimbChallengeTimerTrigger& Zone(const std::string& path) {
    return Ref(FindObject(path))->Require<ClimbChallengeTimerTrigger>();
  }
};

TEST_F(ClimbChallenge, HoldsTheClockInAnyZoneAndRunsItFromNothingOutsideThemAll) {
  ASSERT_TRUE(ClimbChallengeController::IsActive());
  EXPECT_LT(Distance(Driver::Bear().GetPosition(), START_SPOT), 0.5f);
  EXPECT_TRUE(Timer().IsLocked());
  EXPECT_EQ(Timer().GetTimer(), 0);

  driver.Place(FIRST_STONE + VEC_UP * 0.5f);
  driver.Walk(FIRST_STONE.x, FIRST_STONE.z + 1.5f);
  driver.Wait(2);
  EXPECT_FALSE(Timer().IsLocked());
  const float run = Timer().GetTimer();
  EXPECT_GT(run, 1.5f);

  // Back in the start: held where it stood, and from 0 once the bear leaves again.
  driver.Place(START_SPOT + VEC_UP * 0.5f);
  driver.Wait(1);
  EXPECT_TRUE(Timer().IsLocked());
  // The clock may run on briefly between the reading of run and the moment the zone notices the
  // bear, hence the tolerance.
  EXPECT_NEAR(Timer().GetTimer(), run, 0.25f);

  // A second zone over the start keeps it held when the start's own goes.
  ClimbChallengeTimerTrigger& start = Zone("Climb/Start/Zone");
  Climb().AddPlayerTrigger(start);  // a zone counts once, however often it is entered
  ClimbChallengeTimerTrigger& overlap = Instantiate(start);
  Climb().AddPlayerTrigger(overlap);
  // One removal must be enough although the start was added again above; otherwise the clock would
  // stay locked after the overlap goes too.
  Climb().RemovePlayerTrigger(start);
  EXPECT_TRUE(Climb().IsInTimerZone());
  EXPECT_TRUE(Timer().IsLocked());
  Climb().RemovePlayerTrigger(overlap);
  EXPECT_FALSE(Timer().IsLocked());
  // No frame has passed since the last zone went, so the restarted clock reads exactly 0.
  EXPECT_EQ(Timer().GetTimer(), 0);
}

TEST_F(ClimbChallenge, OnlyTheLeverPulledOnWinsAndTheButtonBringsTheBearHomeWithout) {
  Climb().OnActivateFinalLever(false);
  driver.Wait(1);
  EXPECT_TRUE(ClimbChallengeController::IsActive());

  // During a climb the button that starts it leads home instead, without touching the save.
  HubManager::instance->OnClimbChallengeSpawnButtonPressed();
  driver.Wait(1.5f);
  EXPECT_FALSE(ClimbChallengeController::IsActive());
  EXPECT_LT(Distance(Driver::Bear().GetPosition(), Vec3(24, 0, 41.5f)), 1);
  EXPECT_FALSE(Timer().IsTimerDisplayed());
  EXPECT_FALSE(SaveManager::GetCurrentSave().IsClimbChallengeCompleted());
  EXPECT_FALSE(FindObject("Climb Place/Golden statue"));

  HubManager::instance->OnClimbChallengeSpawnButtonPressed();
  driver.Wait(1.5f);
  Climb().OnActivateFinalLever(true);
  driver.Wait(1.5f);
  EXPECT_FALSE(ClimbChallengeController::IsActive());
  EXPECT_TRUE(SaveManager::GetCurrentSave().IsClimbChallengeCompleted());
  EXPECT_TRUE(FindObject("Climb Place/Golden statue"));
}

}  // namespace
}  // namespace Qel
