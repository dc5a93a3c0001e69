// The goals that a daily mission's layout is made of, and what a level needs to hold one.
#include "engine/base/Node.h"
#include "engine/base/Strings.h"
#include "engine/physics/Collider.h"
#include "game/core/flow/TimerManager.h"
#include "game/levels/missions/MissionGoals.h"
#include "game/player/PlayerBearController.h"
#include "game/world/vehicles/CarVehicleBase.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct MissionGoals : PlayTest {
  MissionGoals() { Play("scene test_level\nplace 0 0 -30\nwait 0.5"); }

  static Collider& BearCollider() { return Driver::Bear().GetObject().Require<Collider>(); }
  static bool IsOn(std::string_view path) { return FindObject(path)->IsActive(); }
};

const char* const EGG_HUNT = R"(
- name: Eggs
  Rigidbody: {isKinematic: true}
  EggHunt: {followEggs: Followers, ruzazivivTrigger: Finish}
  children: [%s]
- name: Followers
  children: [{name: 0, active: false}, {name: 1, active: false}, {name: 2, active: false}]
- {name: Spare, at: [0, 0.5, -20], SphereCollider: {radius: 1.5, isTrigger: true}}
- {name: Finish, at: [20, 1, -30], BoxCollider: {size: 2, isTrigger: true}})";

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
  ASSERT_EQ(eggs.ChildCount(), EggHunt::EGGS_TO_FIND);
  EXPECT_NEAR(TimerManager::instance->GetTimer(), EggHunt::DURATION, 0.1f);
  const Collider& finish = FindObject("Finish")->Require<Collider>();

  const std::vector<Object*> hidden = eggs.Children();
  for (size_t i = 0; i < hidden.size(); ++i) {
    EXPECT_FALSE(finish.IsEnabled()) << i;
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
  for (const auto& [distance, found] : {std::pair{3.5f, 0}, {3, 1}}) {
    driver.Place({-20 - distance, 0, -40});
    driver.Frames();
    hunt.OnTriggerEnter(bear);
    EXPECT_EQ(hunt.EggsFound(), found) << distance;
  }
}

// The race's car is the level's most recently used free one. A level where none is free still
// runs its race, which the bear then runs on foot.
TEST_F(MissionGoals, ARaceCountsRingsUntilSeventySecondsAndFinishesOnRingZeroAgain) {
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
  FindObject("Rings/1")->Require<Collider>().SetEnabled(false);
  FindObject("Rings/2")->Require<Collider>().SetEnabled(false);

  race.OnTriggerEnter(BearCollider());
  EXPECT_TRUE(timer.IsTimerStarted());
  EXPECT_EQ(ringsOn(), "010");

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
  timer.SetTimer(RaceRings::TIME_LIMIT);
  driver.Frames(2);
  EXPECT_LT(Driver::Bear().GetHealth(), 2);
}

TEST_F(MissionGoals, ALevelWithoutTheEndOfMissionWindowsCannotHoldAMission) {
  try {
    Load("- {name: Missions, MissionController: {winCoin: .}}");
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& error) {
    EXPECT_TRUE(Contains(error.what(), "inline:1: MissionController needs \"winMissionScreen\""))
        << error.what();
  }
}

}  // namespace
}  // namespace Qel
