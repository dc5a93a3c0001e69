// The small enemies against one bear, on the running track of the playground.
#include <fmt/core.h>

#include "engine/animation/Animator.h"
#include "engine/motor/CharacterMotor.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "game/player/PlayerBearController.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using State = EnemyBase::EnemyState;

// Fixture for the tests below: each starts in `test_level` with one bear, adds its own enemies
// through `Add`, and either plays against them through the driver or deals a blow directly with
// `Strike`.
struct Enemies : PlayTest {
  Enemies() { driver.StartIn("test_level"); }

  static PlayerBearController& Bear() { return Driver::Bear(); }

  /// `more` is laid over the template.
  static EnemyBase& Add(const std::string& kind, Vec3 at, const std::string& more = "") {
    // The count outlives a single test, so no two subjects share a name and `FindObject` gets the
    // enemy just loaded.
    static int count = 0;
    const std::string name = fmt::format("Subject {}", ++count);
    // Doubled braces come out as single ones. `more` stands last, and when it is empty the comma
    // left behind is still valid in a YAML flow mapping.
    Load(fmt::format("- {{name: {}, use: enemies/{}, at: [{}, {}, {}], turn: 180, {}}}", name, kind,
                     at.x, at.y, at.z, more));
    return FindObject(name)->Require<EnemyBase>();
  }
  static float DistanceTo(const EnemyBase& enemy) {
    return Distance(enemy.GetPosition(), Bear().GetPosition());
  }
  void WaitFor(const EnemyBase& enemy, State state) {
    driver.WaitUntil(
        "the enemy's state", [&] { return enemy.IsState(state); }, 10);
  }
  // Hands the damage straight to the enemy after five frames, so the bear need not be near; its
  // position is passed along with the blow.
  void Strike(EnemyBase& enemy) {
    driver.Frames(5);
    enemy.HandleDamaged(EnemyBase::DamageType::PlayerAttack, Bear().GetPosition());
  }
};

struct EveryEnemy : Enemies, testing::WithParamInterface<std::string> {
  // The bee starts at height 2, the others on the ground, all at z 9.
  static EnemyBase& AddAhead() { return Add(GetParam(), {0, GetParam() == "bee" ? 2 : 0, 9}); }
};
INSTANTIATE_TEST_SUITE_P(, EveryEnemy,
                         testing::Values("bee", "cockroach", "fennec", "penguin", "rabbit", "rat",
                                         "turtle"),
                         [](const auto& kind) { return kind.param; });

TEST_P(EveryEnemy, HurtsABearThatStandsStill) {
  const EnemyBase& enemy = AddAhead();
  WaitFor(enemy, State::Aggro);
  // The bear gets no input here, so the enemy has to close in and wound it unaided.
  driver.WaitUntil(
      "a wound", [] { return !Bear().IsFullHealth(); }, 30);
  EXPECT_FALSE(enemy.IsDead());
}

TEST_P(EveryEnemy, IsBeatenByPunchesAndVanishes) {
  const EnemyBase& enemy = AddAhead();
  const Object& sting = enemy.GetObject().Child("Attack Trigger");
  WaitFor(enemy, State::Aggro);
  driver.WaitUntil(
      "a knockout",
      [&] {
        // Steered anew on each check because the enemy moves; the sting going inactive is what
        // counts as the knockout.
        driver.SteerToward(enemy.GetPosition().x, enemy.GetPosition().z);
        if (DistanceTo(enemy) < 3) driver.Press("Attack");
        return !sting.IsActive();
      },
      20);
  driver.Stick({0, 0});
  // A beaten enemy must stop counting as angry at once, before it has vanished.
  EXPECT_FALSE(EnemyBase::IsAnyAngryEnemyNearby(Bear().GetPosition(), 10));

  WaitFor(enemy, State::WaitingRespawn);
  EXPECT_FALSE(Bear().IsPlayerDead());
  EXPECT_FALSE(enemy.GetObject().Child("Model/body").IsActive());
  EXPECT_EQ(enemy.GetPosition(), enemy.GetSpawnPosition());
}

TEST_F(Enemies, AJumpOnTheHeadKillsAndBouncesWithoutHarm) {
  // Both ranges at 0 keep the rat on its spot, so that a jump aimed at z 4 comes down on it.
  const EnemyBase& rat = Add("rat", {0, 0, 4}, "RatAI: {aggroRange: 0, randomMoveRange: 0}");
  driver.Hold("Jump");
  driver.WaitUntil(
      "the landing",
      [&] {
        // Letting go of the stick within 1.5 keeps the bear from flying on past the rat.
        if (driver.SteerToward(0, 4) < 1.5f) driver.Stick({0, 0});
        return rat.IsDead();
      },
      2);
  driver.Frames(3);
  EXPECT_GT(Bear().GetCurrentVelocity().y, 0);
  EXPECT_TRUE(Bear().IsFullHealth());
}

// Its cone is 10 degrees wide; within it the bear stands inside its reach of 7.
TEST_F(Enemies, ABeeChargesOnlyWhatItHasLinedUpAndFasterThanItCruises) {
  // The bee at z 9 is turned toward lower z, so a bear at z 14 is 5 behind it: near enough from
  // the start, but not lined up until the bee turns.
  driver.Place({0, 0, 14});  // behind it, within its reach
  const EnemyBase& bee = Add("bee", {0, 2, 9});
  Animator& animator = bee.GetObject().Child("Model").Require<Animator>();
  const auto toBear = [&] { return Bear().GetEnemyTargetPosition() - bee.GetPosition(); };
  const auto speed = [&] { return Length(bee.GetCurrentVelocity()); };
  float cruise = 0;
  driver.WaitUntil(
      "a charge",
      [&] {
        // Returning before the speed is sampled keeps the charge out of the cruising maximum.
        if (animator.GetBool("charge")) return true;
        cruise = std::max(cruise, speed());
        return false;
      },
      10);
  EXPECT_LT(Angle(bee.GetObject().Forward(), toBear()), 10);
  EXPECT_LT(Length(toBear()), 7);

  float charge = 0;
  driver.WaitUntil(
      "the end of the charge",
      [&] {
        if (!animator.GetBool("charge")) return true;
        charge = std::max(charge, speed());
        return false;
      },
      3);
  // Ten, give or take its wobble of 30 %; cruising, it keeps below 6.5.
  EXPECT_GT(charge, 7);
  EXPECT_GT(charge, 1.3f * cruise);
}

TEST_F(Enemies, SleepWhenFarAndReturnOnlyAfterTheDelayWithNobodyNear) {
  EnemyBase& bee = Add("bee", {0, 2, 60}, "BeeAI: {respawnDelay: 3, aggroRange: 0}");
  EnemyBase& minion = Add("rat", {0, 0, 64}, "RatAI: {respawnDelay: 0, aggroRange: 0}");
  driver.Wait(0.5f);
  EXPECT_TRUE(bee.IsState(State::Inactive));
  EXPECT_FALSE(bee.Require<CharacterMotor>().IsEnabled());

  // Now 10 from the bee and 14 from the rat. The wait of 5 outlasts the bee's delay of 3, so only
  // the bear's presence still holds it back.
  driver.Place({0, 0, 50});
  Strike(bee);
  Strike(minion);
  driver.Wait(5);
  EXPECT_TRUE(bee.IsState(State::WaitingRespawn));
  driver.Place({0, 0, 0});
  WaitFor(bee, State::Inactive);

  driver.Place({0, 0, 50});
  driver.Wait(2);
  EXPECT_TRUE(bee.IsState(State::Roaming));
  EXPECT_TRUE(Audio::IsPlaying("Bee_Wings", bee.GetObject()));
  EXPECT_LT(Distance(bee.GetPosition(), bee.GetSpawnPosition()), 3);
  // With a delay of 0 the rat never returns and its object stays off.
  EXPECT_FALSE(minion.GetObject().IsActive());
}

TEST_F(Enemies, AWallHidesABearOnlyUntilItIsSeenAndRangesAreSquaredOnce) {
  Load("- {name: Blind, at: [0, 2, 4], BoxCollider: [6, 4, 1]}");
  Object& screen = *FindObject("Blind");
  EnemyBase& turtle = Add("turtle", {0, 0, 8}, "TurtleAI: {speed: 0, randomMoveRange: 0}");
  // Squared twice, the range would reach 100 and the visits at 16 and 11 would fail; not squared
  // at all, it would reach about 3.2 and the turtle 8 away would never notice the bear.
  turtle.SetAggroRange(10);  // before its start
  driver.Wait(0.5f);
  // The bear is 8 away, within the range of 10, so it is the wall at z 4 that hides it.
  EXPECT_TRUE(turtle.IsState(State::Roaming));
  screen.SetActive(false);
  WaitFor(turtle, State::Aggro);
  EXPECT_TRUE(EnemyBase::IsAnyAngryEnemyNearby(VEC_ZERO, 10));
  screen.SetActive(true);

  // The order matters: 14 away, behind the wall again, an angry turtle holds on; 16 makes it give
  // up; 11 is then too far to rouse it, though nearer than 14; 9 does.
  const std::pair<float, State> VISITS[] = {
      {-14, State::Aggro}, {16, State::Roaming}, {11, State::Roaming}, {9, State::Aggro}};
  for (const auto& [distance, state] : VISITS) {
    driver.Place({0, 0, 8 + distance});
    driver.Wait(0.3f);
    EXPECT_TRUE(turtle.IsState(state)) << distance;
  }
}

TEST_F(Enemies, StopAtLedgesAndDieInWater) {
  // The table's top is at height 4 and spans z 6 to 10, so the fennec starts 1 from the edge on
  // the bear's side.
  Load("- {name: Table, at: [0, 2, 8], BoxCollider: [4, 4, 4]}");
  const EnemyBase& fennec = Add("fennec", {0, 4, 7});
  WaitFor(fennec, State::Aggro);
  driver.Wait(3);
  EXPECT_NEAR(fennec.GetPosition().y, 4, 0.1f);

  // This trigger fills heights 2 to 6 over the whole table top, so it reaches the fennec wherever
  // it stopped.
  Load("- {tag: Swim, at: [0, 4, 8], BoxCollider: {size: 4, isTrigger: true}}");
  WaitFor(fennec, State::Dying);
}

TEST_F(Enemies, AShellBouncesOffWallsAndBowlsOverOthers) {
  Load("- {at: [0, 2, 20], BoxCollider: [20, 4, 1]}");
  const std::string still = "TurtleAI: {aggroRange: 0, randomMoveRange: 0}";
  EnemyBase& turtle = Add("turtle", {0, 0, 12}, still);
  const EnemyBase& rat = Add("rat", {0, 0, 6}, "RatAI: {aggroRange: 0, randomMoveRange: 0}");
  // The blow comes from the bear's side and sends the shell to the wall at z 20; the rat at z 6
  // can only be hit on its way back.
  Strike(turtle);
  EXPECT_FALSE(turtle.IsDead());
  driver.WaitUntil(
      "the wall", [&] { return turtle.GetPosition().z > 17; }, 1);
  WaitFor(rat, State::Dying);
  WaitFor(turtle, State::WaitingRespawn);
}

TEST_F(Enemies, ACookieNeedsAPositiveProbability) {
  // One in one is certain to show the cookie; 0 and -1 must never show it.
  for (const int oneIn : {1, 0, -1}) {
    const EnemyBase& cockroach =
        Add("cockroach", {0, 0, 70}, fmt::format("CockroachAI: {{cookieProbability: {}}}", oneIn));
    EXPECT_EQ(cockroach.GetObject().Child("Model/body/cookie").IsActiveSelf(), oneIn == 1);
  }
}

// Its rage is marked as the first blow lands, so a second one while it backs off fells it.
TEST_F(Enemies, AReindeerBacksOffFromItsFirstBlowAndFallsToTheSecond) {
  EnemyBase& deer = Add("reindeer", {0, 0, 9});
  WaitFor(deer, State::Aggro);
  driver.Wait(1);
  Strike(deer);
  // Measured after the blow, so the growth checked below is the deer's own retreat.
  const float struckAt = DistanceTo(deer);
  driver.Wait(0.4f);
  EXPECT_FALSE(deer.IsDead());
  EXPECT_GT(DistanceTo(deer), struckAt + 0.5f);
  EXPECT_FALSE(deer.GetObject().Child("Attack Trigger").IsActive());
  Strike(deer);
  EXPECT_TRUE(deer.IsDead());
}

TEST_F(Enemies, AnEnragedReindeerChargesFasterAndCalmsBackToItsPace) {
  EnemyBase& deer = Add("reindeer", {0, 0, 12}, "ReindeerAI: {speed: 5}");
  WaitFor(deer, State::Aggro);
  Strike(deer);
  driver.Wait(1.5f);  // backing off and standing
  float fastest = 0;
  driver.WaitUntil(
      "a charge",
      [&] {
        fastest = std::max(fastest, Length(Horizontal(deer.GetCurrentVelocity())));
        return DistanceTo(deer) < 2;
      },
      5);
  // At a pace of 5 this asks for more than 6.5, which an ordinary run would not reach.
  EXPECT_GT(fastest, 5 * 1.3f);
  EXPECT_TRUE(deer.GetObject().Child("Attack Trigger").IsActive());
}

TEST_F(Enemies, OnlyALandingOnItsHeadBringsDownTheReindeerKing) {
  EnemyBase& king =
      Add("reindeer_king", {0, 0, 8}, "ReindeerKingAI: {aggroRange: 0, randomMoveRange: 0}");
  driver.Frames(5);
  using enum EnemyBase::DamageType;
  // The same king takes all four blows in turn, so they must not add up to a kill either.
  for (const auto blow : {PlayerAttack, Environment, VehicleImpact, HitByAnotherEnemy}) {
    king.HandleDamaged(blow, Bear().GetPosition());
    driver.Frames(2);
    EXPECT_FALSE(king.IsDead()) << static_cast<int>(blow);
  }
  king.HandleDamaged(PlayerJumpOnHead, Bear().GetPosition());
  driver.Frames(2);
  EXPECT_TRUE(king.IsDead());
}

}  // namespace
}  // namespace Qel
