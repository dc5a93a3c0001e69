// The Big Climb as a player plays it: the button on the climb's island, up the spire against the
// clock to the lever, home to a golden statue that is still there on the next launch.
#include "engine/platform/Files.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/save/SaveManager.h"
#include "game/levels/hub/ClimbChallengeController.h"
#include "play/Programs.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

constexpr double RELAUNCH_PATIENCE = 300;  // seconds

struct Folder {
  Files::TemporaryFolder data;
};

struct ClimbRoad : Folder, PlayTest {
  ClimbRoad() : PlayTest({.dataFolder = data.Path()}) {}
};

TEST_F(ClimbRoad, LongFromTheButtonUpTheSpireToTheLeverAndAStatueThatStays) {
  // The clock of the climb runs from the moment the bear leaves the start for the last time.
  double leftTheStartAt = -1, wonAt = -1;
  bool wasInTheStart = false, hadTheCourse = false;
  float heldTimeAtTheStart = -1;
  driver.ObserveFrames([&](double) {
    const double now = Time::Now();
    const ClimbChallengeController* climb = ClimbChallengeController::instance;
    if (!climb) return;
    hadTheCourse = true;
    if (climb->IsInTimerZone()) heldTimeAtTheStart = TimerManager::instance->GetTimer();
    if (wasInTheStart && !climb->IsInTimerZone()) leftTheStartAt = now;
    wasInTheStart = climb->IsInTimerZone();
    if (climb->HasWon() && wonAt < 0) wonAt = now;
  });
  FollowRoute(driver, "climb");

  EXPECT_TRUE(hadTheCourse);
  EXPECT_EQ(heldTimeAtTheStart, 0) << "the clock waits at the start";
  EXPECT_FALSE(ClimbChallengeController::IsActive()) << "the course has gone";
  EXPECT_TRUE(SaveManager::GetCurrentSave().IsClimbChallengeCompleted());
  EXPECT_TRUE(FindObject("Climb Place/Golden statue"));
  const TimerManager& timer = *TimerManager::instance;
  EXPECT_TRUE(timer.IsLocked());
  ASSERT_GT(leftTheStartAt, 0);
  ASSERT_GT(wonAt, leftTheStartAt);
  // It starts again as the bear first moves, which it does as it leaves.
  EXPECT_GT(timer.GetTimer(), 20);
  EXPECT_NEAR(timer.GetTimer(), wonAt - leftTheStartAt, 0.1);

  driver.Quit();
  const Files::TemporaryFolder scratch;
  std::string script = Files::ReadAll(fmt::format("{}/welcome_back.route", ROUTES_FOLDER)).value();
  script += "\nwait 1\nexpect shown Climb Place/Golden statue\n";
  ASSERT_TRUE(Files::Replace(scratch.Path() + "/relaunch.route", script));
  const std::string log = scratch.Path() + "/relaunch.log";
  ChildProcess relaunch({ProgramPath("quelmoor-drive"), "--data-dir", data.Path(),
                         scratch.Path() + "/relaunch.route"},
                        log);
  EXPECT_EQ(relaunch.Wait(RELAUNCH_PATIENCE), 0) << Files::ReadAll(log).value_or("");
}

}  // namespace
}  // namespace Qel
