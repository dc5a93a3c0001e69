// The goals that a daily mission's layout is made of, and what a level needs to hold one.
#include <cmath>

#include "engine/base/Node.h"
#include "engine/base/Strings.h"
#include "engine/physics/Collider.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Text.h"
#include "engine/world/Time.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/save/SaveManager.h"
#include "game/levels/hub/DateTimeManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/levels/missions/MissionController.h"
#include "game/levels/missions/MissionGoals.h"
#include "game/levels/missions/MissionManager.h"
#include "game/menus/windows/RuzazivivShopUI.h"
#include "game/player/PlayerBearController.h"
#include "game/world/vehicles/CarVehicleBase.h"
#include "support/game/GameTest.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

// Stands the bear in the test level and gives it half a second to settle; each test then loads its
// own goals around it.
struct MissionGoals : PlayTest {
  MissionGoals() { Play("scene test_level\nplace 0 0 -30\nwait 0.5"); }

  // Handed to OnTriggerEnter by the tests that deliver a touch themselves instead of moving the
  // bear into a trigger.
  static Collider& BearCollider() { return Driver::Bear().GetObject().Require<Collider>(); }
  static bool IsOn(std::string_view path) { return FindObject(path)->IsActive(); }
};

// `%s` marks where the eggs go. The followers start out inactive, and Spare lies outside the hunt
// until a test moves it in.
const char* const EGG_HUNT = R"(
- name: Eggs
  Rigidbody: {isKinematic: true}
  EggHunt: {followEggs: Followers, ruzazivivTrigger: Finish}
  children: [%s]
- name: Followers
  children: [{name: 0, active: false}, {name: 1, active: false}, {name: 2, active: false}]
- {name: Spare, at: [0, 0.5, -20], SphereCollider: {radius: 1.5, isTrigger: true}}
- {name: Finish, at: [20, 1, -30], BoxCollider: {size: 2, isTrigger: true}})";

// Writes one egg for each x, all at z = -40, in place of the `%s`. Doubled braces are how fmt
// prints a single one, and YAML accepts the comma left after the last egg.
std::string Eggs(std::initializer_list<float> xs) {
  std::string eggs;
  for (float x : xs)
    eggs += fmt::format(
        "{{at: [{}, 0.5, -40], SphereCollider: {{radius: 1.5, isTrigger: true}}}}, ", x);
  std::string yaml = EGG_HUNT;
  return yaml.replace(yaml.find("%s"), 2, eggs);
}

TEST_F(MissionGoals, AnEggHuntHidesThreeEggsAndOpensTheFinishOnceTheBearHasThemAll) {
  Load(Eggs({-10, -6, -2, 2, 6, 10}));
  driver.Frames(2);
  auto& hunt = FindObject("Eggs")->Require<EggHunt>();
  Object& eggs = hunt.GetObject();
  // Six eggs were loaded, so the hunt has to drop the surplus. Which ones stay is not assumed
  // anywhere below.
  ASSERT_EQ(eggs.ChildCount(), EggHunt::EGGS_TO_FIND);
  EXPECT_NEAR(TimerManager::instance->GetTimer(), EggHunt::DURATION, 0.1f);
  const Collider& finish = FindObject("Finish")->Require<Collider>();

  // A copy, because each egg found leaves the parent and shortens its list of children.
  const std::vector<Object*> hidden = eggs.Children();
  for (size_t i = 0; i < hidden.size(); ++i) {
    // Checked before every egg, so the finish must still be shut with 0, 1 and 2 of them found.
    EXPECT_FALSE(finish.IsEnabled()) << i;
    // Read before the bear is placed, as touching the egg takes it out of the hunt.
    const Vec3 egg = hidden[i]->Position();
    driver.Place({egg.x, 0, egg.z});
    driver.Wait(0.3f);
    EXPECT_EQ(hunt.EggsFound(), static_cast<int>(i) + 1);
    EXPECT_TRUE(IsOn(fmt::format("Followers/{}", i)));
  }
  EXPECT_EQ(eggs.ChildCount(), 0);
  EXPECT_TRUE(finish.IsEnabled());

  // A fourth egg is left where it lies.
  FindObject("Spare")->SetParent(&eggs);
  driver.Place({0, 0, -20});
  driver.Wait(0.3f);
  // With the count full, a touch neither raises it nor takes the egg out of its parent.
  EXPECT_EQ(hunt.EggsFound(), EggHunt::EGGS_TO_FIND);
  EXPECT_EQ(eggs.ChildCount(), 1);

  // The eggs found trail after the bear.
  driver.Walk(0, -10);
  driver.Wait(1);
  const Vec3 bear = Driver::Bear().GetPosition();
  for (const char* follower : {"Followers/0", "Followers/1", "Followers/2"})
    EXPECT_LT(glm::distance(FindObject(follower)->Position(), bear), 5.0f) << follower;
}

TEST_F(MissionGoals, AnEggHuntOfThreeEggsOrFewerKeepsThemAllAndReachesOnlyTheNearOnes) {
  Load(Eggs({-20, 20}));
  driver.Frames(2);
  auto& hunt = FindObject("Eggs")->Require<EggHunt>();
  ASSERT_EQ(hunt.GetObject().ChildCount(), 2);

  // A touch picks the first egg within about 3.16 of the bear.
  Collider& bear = BearCollider();
  // The eggs lie 0.5 above the ground on which the bear is placed. From 3 away the distance is the
  // root of 9.25, about 3.04 and within reach; from 3.5 it is about 3.54 and too far.
  for (const auto& [distance, found] : {std::pair{3.5f, 0}, {3, 1}}) {
    driver.Place({-20 - distance, 0, -40});
    driver.Frames();
    // Delivered by hand, so that the hunt's own measure of distance decides and not the size of
    // the egg's trigger.
    hunt.OnTriggerEnter(bear);
    EXPECT_EQ(hunt.EggsFound(), found) << distance;
  }
}

// The race's car is the level's most recently used free one. A level where none is free still
// runs its race, which the bear then runs on foot.
TEST_F(MissionGoals, ARaceCountsRingsUntilSeventySecondsAndFinishesOnRingZeroAgain) {
  // The test level's own cars have to go first, or the race could take one of them.
  for (CarVehicleBase* car : FindAll<CarVehicleBase>()) DestroyImmediately(car->GetObject());
  Load(R"(
- name: Rings
  Rigidbody: {isKinematic: true}
  RaceRings: {playerStartPos: Start, ruzaziviv: Ruzaziviv}
  children:
    - {name: 0, at: [0, 1, -28], BoxCollider: {size: 2, isTrigger: true}}
    - {name: 1, at: [0, 1, -20], BoxCollider: {size: 2, isTrigger: true}}
    - {name: 2, at: [0, 1, -12], BoxCollider: {size: 2, isTrigger: true}}
- {name: Start, at: [0, 0, -30]}
- {name: Ruzaziviv, at: [4, 0, -30], Animator: {controller: {idle: {}, Start: {}}}})");
  driver.Frames(2);
  auto& race = FindObject("Rings")->Require<RaceRings>();
  TimerManager& timer = *TimerManager::instance;
  EXPECT_FALSE(timer.IsTimerStarted());

  const auto ringsOn = [] {
    std::string on;
    for (const char* ring : {"Rings/0", "Rings/1", "Rings/2"})
      on += FindObject(ring)->Require<Collider>().IsEnabled() ? '1' : '0';
    return on;
  };
  // The layout loads with all three rings on. Turning off 1 and 2 sets up a course on which ring 0
  // alone is lit.
  FindObject("Rings/1")->Require<Collider>().SetEnabled(false);
  FindObject("Rings/2")->Require<Collider>().SetEnabled(false);

  // The first touch of ring 0 starts the clock and lights ring 1.
  race.OnTriggerEnter(BearCollider());
  EXPECT_TRUE(timer.IsTimerStarted());
  EXPECT_EQ(ringsOn(), "010");

  // The timer is set by hand before each touch. At 70 the ring no longer counts and at 69.9 it
  // does; 80 is refused again. After the last ring `ringAfter` is 3, one past the end, and ring 0
  // is lit once more as the finish.
  struct Touch {
    float time;
    int ringAfter;
    const char* on;
  };
  for (const auto& [time, ringAfter, on] :
       {Touch{70, 1, "010"}, {69.9f, 2, "001"}, {80, 2, "001"}, {10, 3, "100"}}) {
    timer.SetTimer(time);
    race.OnTriggerEnter(BearCollider());
    EXPECT_EQ(race.CurrentRing(), ringAfter) << time;
    EXPECT_EQ(ringsOn(), on) << time;
  }
  EXPECT_TRUE(race.IsOnLastStretch());

  // Ruzaziviv shrinks away as the bear comes near: 4 tall from 4 away.
  driver.Frames();
  EXPECT_NEAR(FindObject("Ruzaziviv")->LocalScale().x, 4, 0.01f);
  // Puts the timer at its limit, so the race is lost without waiting for it.
  timer.SetTimer(RaceRings::TIME_LIMIT);
  driver.Frames(2);
  EXPECT_LT(Driver::Bear().GetHealth(), 2);
}

TEST_F(MissionGoals, ALevelWithoutTheEndOfMissionWindowsCannotHoldAMission) {
  // The load has to throw. Without the failure inside the block, a layout that loaded without
  // complaint would pass unnoticed. The message must also give the place in the text and the field
  // that is needed.
  try {
    Load("- {name: Missions, MissionController: {winCoin: .}}");
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& error) {
    EXPECT_TRUE(Contains(error.what(), "inline:1: MissionController needs \"winMissionScreen\""))
        << error.what();
  }
}

TEST_F(MissionGoals, TheHeatAndTheFenceCostAHitAndPutTheBearBackWhereTheMissionStarts) {
  Load(R"(
- {name: Heat, at: [10, 1, -30], BoxCollider: {size: [3, 2, 3], isTrigger: true}, MissionDeathTrigger: {}}
- name: Fence
  VirtualBarrier: {}
  children:
    - name: Plate
      at: [-10, 0.1, -30]
      Solid: {box: [3, 0.2, 3]}
      children: [{name: On the plate, at: [0, 0.2, 6], Solid: {box: [3, 0.2, 3]}}])");
  PlayerBearController& bear = Driver::Bear();
  // Far from every place in the cases, so a bear that ends within 1 of it can only have been sent
  // back.
  const Vec3 spawn{0, 0, -40};
  bear.OverrideSpawnPosition(spawn, 0);
  struct Case {
    const char* what;
    Vec3 place;
    bool canPause, isSentBack;
  };
  // The third case stands on a solid that is a child of the fence's plate: being attached to the
  // fence is not enough to hurt. The fourth repeats the second with pausing refused, and there the
  // fence must hold off.
  for (const auto& [what, place, canPause, isSentBack] :
       {Case{"the heat", {10, 0, -30}, true, true},
        {"the fence", {-10, 0.3, -30}, true, true},
        {"ground that only stands on the fence", {-10, 0.5, -24}, true, false},
        {"the fence while pausing is refused", {-10, 0.3, -30}, false, false}}) {
    bear.SetHealth(3);
    GameManager::canPause = canPause;
    driver.Place(place);
    driver.Wait(2);
    // Restored before the checks, so that neither the next case nor another test inherits the
    // refusal.
    GameManager::canPause = true;
    EXPECT_EQ(bear.GetHealth(), isSentBack ? 2 : 3) << what;
    EXPECT_EQ(glm::distance(bear.GetPosition(), spawn) < 1, isSentBack) << what;
    EXPECT_FALSE(bear.IsFrozen()) << what;
  }
}

TEST_F(MissionGoals, AFloodRisesOnceTheBearMovesAndDrownsItOneHitAtATime) {
  Load(R"(
- name: Flood
  Flooding: {waterObject: Flood/Water, maxHeight: 3, drownMeter: Meter, cratesHolder: Crates}
  children: [{name: Water, use: world/water, at: [0, -0.5, -30], scale: [20, 6, 20]}]
- {name: Meter, Renderer: {mesh: {quad: 1}, material: unlit}}
- name: Crates
  children:
    - {name: Low, at: [6, 0.5, -36], Solid: {box: 1}}
    - {name: High, at: [-6, 5, -36], Solid: {box: 1}})");
  auto& flood = FindObject("Flood")->Require<Flooding>();
  driver.Wait(2);
  EXPECT_FLOAT_EQ(flood.WaterHeight(), -0.5f) << "a bear that stands still holds it back";

  // It rises by 0.15 × (sin t + 2) a second once the bear moves. Deep enough to swim in, it drowns
  // the bear: the first hit comes once the meter passes 1, at 0.75 a second, and leaves it at 0.2.
  driver.Stick({0.3f, 0});
  driver.Frames(2);
  driver.Stick({0, 0});
  // Both are read after the nudge, because the rise is measured from this moment and not from when
  // the flood began.
  const float from = flood.WaterHeight(), start = Time::Now();
  driver.WaitUntil(
      "the bear in the water", [&] { return !flood.IsPlayerSafe(); }, 20);
  const float wet = Time::Now();
  driver.WaitUntil(
      "a hit", [] { return Driver::Bear().GetHealth() < 3; }, 5);
  // Filling a meter from 0 to 1 at 0.75 a second takes about 1.33 seconds.
  EXPECT_NEAR(Time::Now() - wet, 1 / 0.75f, 0.1f);
  EXPECT_NEAR(flood.DrownAmount(), Flooding::DROWN_AFTER_HIT, 0.05f);
  const float now = Time::Now();
  // The rate summed over the time since `start`: the 2 gives 2 × (now - start), and the sine gives
  // cos(start) - cos(now). Over one full swing of about 6.28 seconds the cosines cancel and the
  // water rises by 0.15 × 12.57, about 1.9.
  const float rise = 0.15f * (2 * (now - start) - (std::cos(now) - std::cos(start)));
  EXPECT_NEAR(flood.WaterHeight() - from, rise, 0.05f);

  // Out on dry ground the bear is safe again, and the meter drains.
  driver.Place({0, 0, -10});
  // More than enough for the water to reach its top: it has at most 3.5 to rise, at 0.3 a second
  // on average, which takes about 12 seconds.
  driver.Wait(25);
  EXPECT_TRUE(flood.IsPlayerSafe());
  EXPECT_NEAR(flood.DrownAmount(), 0, 0.01f);
  EXPECT_NEAR(flood.WaterHeight(), 3, 0.01f) << "no higher than its top";
  const float surface = FindObject("Flood/Water")->Position().y;
  EXPECT_NEAR(FindObject("Crates/Low")->Position().y, surface, 0.21f) << "floats";
  // The water stops at 3, below this crate, so it must not have moved.
  EXPECT_FLOAT_EQ(FindObject("Crates/High")->Position().y, 5);
}

// The rules of a day's missions, as the level's controller keeps them.
struct MissionDay : PlayTest {
  static constexpr int HOT_FLOOR = 0;
  static SaveGame& Save() { return SaveManager::GetCurrentSave(); }

  // Right after the call the controller of an earlier run may still be the instance, so the wait
  // asks for one that differs from `old`. That lets a test start the mission again from inside it.
  void StartHotFloor() {
    const Ref<MissionController> old = MissionController::instance;
    MissionManager::StartMission(HOT_FLOOR);
    driver.WaitUntil("the mission", [&] {
      return MissionController::instance && MissionController::instance != old.Get();
    });
  }
};

TEST_F(MissionDay, AnAttemptCostsALifeUntilTheDaysWinAndOnlyTheFirstWinPays) {
  // Each row is one attempt. {false, 3, 2, 1, 3} sets out with 3 lives, has 2 once the level is
  // loaded, and gets a token and the life back for winning. With 0 lives nothing is taken, yet the
  // win still gives one. After the day's win an attempt costs nothing and pays nothing.
  struct Case {
    bool isWonToday;
    int lives, livesInMission, tokensForTheWin, livesAfterWin;
  };
  driver.StartIn("hub");
  for (const auto& [isWonToday, lives, livesInMission, tokensForTheWin, livesAfterWin] :
       {Case{false, 3, 2, 1, 3},
        {false, 1, 0, 1, 1},
        {false, 0, 0, 1, 1},    // the level does not check; the counter does
        {true, 2, 2, 0, 2}}) {  // practice
    SCOPED_TRACE(fmt::format("{} lives, won today: {}", lives, isWonToday));
    Save().SetTodayMissionFinished(isWonToday);
    Save().SetMissionLifeCount(lives);
    // Tokens pile up from row to row, so each one is compared with its own starting count.
    const int tokens = Save().GetRuzazivivTokenCount();
    StartHotFloor();
    EXPECT_EQ(Save().GetMissionLifeCount(), livesInMission);

    MissionController& mission = *MissionController::instance;
    // The same call is made twice: just after the load it must be ignored, and 1.5 seconds later
    // it must count.
    mission.WinMission();
    EXPECT_FALSE(mission.MissionEnded()) << "too soon after the load";
    driver.Wait(1.5f);
    mission.WinMission();
    EXPECT_TRUE(mission.MissionEnded());
    EXPECT_EQ(Save().GetRuzazivivTokenCount(), tokens + tokensForTheWin);
    EXPECT_EQ(Save().GetMissionLifeCount(), livesAfterWin);
    EXPECT_TRUE(Save().IsTodayMissionFinished());
    // A failure reported after the win must change nothing. The wait gives a wrong window time to
    // appear.
    mission.FailMission();
    driver.Wait(2.5f);
    EXPECT_TRUE(FindObject("Mission won")->IsActive());
    EXPECT_FALSE(FindObject("Mission lost")) << "the win stands";
  }
}

TEST_F(MissionDay, TheEggHuntsWindowTellsTheTimeTakenOutOfItsFiveMinutes) {
  driver.StartIn("hub");
  MissionManager::StartMission(6);
  driver.WaitUntil("the hunt", [] { return MissionController::instance; });
  driver.Wait(1.5f);
  // The timer holds the time left: 300 - 212.4 = 87.6 seconds taken, shown as 01:27.60.
  TimerManager::instance->SetTimer(212.4f);
  MissionController::instance->WinMission();
  driver.Wait(2.5f);
  EXPECT_EQ(FindObject("Mission won/Time")->Require<Text>().GetText(), "Time: 01:27.60");
}

TEST_F(MissionDay, WithNoLifeLeftTheCounterOffersALifeAndStartsNothingEvenForPractice) {
  driver.StartIn("hub");
  // With the day already won an attempt would cost no life, so only the empty life count can be
  // what stops it.
  Save().SetTodayMissionFinished(true);
  Save().SetMissionLifeCount(0);
  HubManager::instance->OpenRuzazivivShop();
  driver.Wait(1.5f);
  EXPECT_FALSE(FindObject("Missions/Start"));
  EXPECT_TRUE(FindObject("Missions/Extra life"));
  // Calls the handler itself, since there is no Start button to click; the refusal must not depend
  // on the button being hidden.
  HubManager::instance->ruzazivivShopUI->OnPlayButtonPressed();
  driver.Wait(2);
  EXPECT_FALSE(MissionManager::IsMissionRunning());
  EXPECT_EQ(GameManager::GetCurrentLevelName(), "hub");
}

TEST_F(MissionDay, TheMissionDayBeginsAtTenInTheMorning) {
  static double now = 1.8e9;
  WallClock::SetSource([] { return now; });
  driver.StartIn("hub");
  const double midnight = now - DateTimeManager::GetSecondsInDay();
  // Sets the clock to a time of the first day, given in seconds from its midnight, and lets the
  // hub run for a little over a second to take it in. The clock itself stands still meanwhile.
  const auto at = [&](double secondsAfterMidnight) {
    now = midnight + secondsAfterMidnight;
    driver.Wait(1.1f);
  };
  constexpr double DAY = 86400, TEN = DateTimeManager::MISSION_TIME;
  constexpr int COUNT = MissionManager::MISSION_COUNT;
  at(TEN);
  const int first = MissionManager::GetTodayMissionID(0);

  struct Offer {
    double time;
    int dayOffset, step;  // the mission offered, in days after the first
  };
  // One second before ten still belongs to the day before, hence step -1, and midnight changes
  // nothing. Looking COUNT days ahead comes round to the first mission again.
  for (const auto& [time, dayOffset, step] : {Offer{TEN - 1, 0, -1},
                                              {DAY - 1, 0, 0},
                                              {DAY + TEN - 1, 0, 0},
                                              {DAY + TEN, 0, 1},
                                              {TEN, 3, 3},
                                              {TEN, COUNT, 0}}) {
    at(time);
    // Adding COUNT keeps the sum from going negative. If `first` is 0 and `step` is -1, the result
    // is COUNT - 1, where C++ would otherwise give -1.
    EXPECT_EQ(MissionManager::GetTodayMissionID(dayOffset), (first + step + COUNT) % COUNT)
        << time << " + " << dayOffset << " days";
  }

  // Whether the save was stamped since the last reset; a stamp that is not is stamped anew.
  struct Stamp {
    // Both count from the same midnight, so a negative stamp falls on the day before.
    double stamped, time;
    bool isSinceReset;
  };
  for (const auto& [stamped, time, isSinceReset] :
       {Stamp{TEN - 600, TEN + 1800, false},  // 09:50, then 10:30
        {-DAY + 11 * 3600, 9 * 3600, true},   // 11:00 the day before, then 09:00
        {-DAY + TEN + 1, TEN, true},          // at 10:00:00 the day before's reset counts
        {-DAY + TEN - 1, TEN, false},         //   and it was passed a second later
        {DAY, TEN + 60, true}}) {             // a clock set back
    // Comes before the stamp is written, so nothing that runs during its wait can replace the
    // stamp being tested.
    at(time);
    SaveGame& save = Save();
    save.SetSaveTimestamp(static_cast<int64_t>(std::floor(midnight + stamped)));
    EXPECT_EQ(DateTimeManager::HasPlayedSinceMissionReset(), isSinceReset) << stamped;
    // Asking the question above has an effect: if there was no play since the reset, it stamps the
    // save with the present time. The two timestamps then agree; otherwise the old stamp is kept.
    EXPECT_EQ(save.GetLastSessionTimestamp() == DateTimeManager::GetTimestamp(), !isSinceReset);
  }
  // Takes the test's clock away, so that later tests are not left with its frozen time.
  WallClock::SetSource(nullptr);
}

TEST(Missions, TheCounterOffersMissionsOnlyOffline) {
  PlayOnline(2, "hub", [](OnlineGame& me) {
    me.driver.Wait(2);
    // Opened directly in both games, so the refusal has to come from the hub itself and not from a
    // stall that cannot be reached.
    HubManager::instance->OpenRuzazivivShop();
    me.driver.Wait(1);
    EXPECT_FALSE(HubManager::instance->IsShopOpened());
  });
}

}  // namespace
}  // namespace Qel
