// Ledges, walls, vines, water and traps, at their stations in the playground.
#include "engine/render/Light.h"
#include "game/cosmetics/emotes/PropHuntObject.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/ride/PlayerZavoriController.h"
#include "game/world/water/WaterController.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using State = PlayerStateType;

constexpr float WALLS_Z = 19;  // every wall of the row faces -z here
constexpr float POOL_SURFACE = 4.7f;

struct BearTraversal : PlayTest {
  BearTraversal() { driver.StartIn("test_level"); }

  static PlayerBearController& Bear() { return Driver::Bear(); }
  static Vec3 At() { return Bear().GetMotorPosition(); }
  static State Doing() { return Bear().GetPlayerState(); }

  // Throws when the time runs out, which one test below uses to show that a state is not reached.
  void UntilState(State state, float timeout = 10) {
    driver.WaitUntil(
        "state " + std::to_string(static_cast<int>(state)), [&] { return Doing() == state; },
        timeout);
  }
  void UntilApex() {
    driver.WaitUntil("the apex", [] { return Bear().GetVerticalVelocity() <= 0; });
  }
  // Lets go of the stick first, so that the bear stays where it was put; half a second lets it
  // settle.
  void StandAt(Vec3 position) {
    driver.Stick({0, 0});
    driver.Place(position);
    driver.Wait(0.5f);
  }
  // Starts 1 in front of the wall and jumps after a short run. The stick stays pushed into the
  // wall, which the moves that follow rely on.
  void JumpAtWall(float x) {
    StandAt({x, 0, WALLS_Z - 1});
    driver.Stick({0, 1});
    driver.Wait(0.2f);
    driver.Press("Jump");
  }
  // A second bear without a network controller, so the game treats it as another player's.
  static void LoadRemoteBear(const std::string& at) {
    Load("- {name: Other, at: " + at +
         ", use: player/player, without: [NetworkPlayerController],"
         " PlayerBearController: {networkPlayerController: null}}");
    FindObject("Other")->Require<PlayerBearController>().SetActive(true);
  }
};

TEST_F(BearTraversal, GrabsALedgeFromAJumpShimmiesToItsEndAndJumpsUp) {
  JumpAtWall(52);
  UntilState(State::LedgeGrab);
  driver.Wait(0.3f);
  // The ledge is at 3.7. The bear hangs 1.2 below it and 0.4 in front of the wall, at (52, 2.5,
  // 18.6).
  EXPECT_TRUE(Near(At(), {52, 3.7f - 1.2f, WALLS_Z - 0.4f}, 0.05f));

  driver.Stick({-1, 0});
  driver.Wait(1);
  EXPECT_NEAR(At().x, 50.2f, 0.3f);
  driver.Wait(2);
  EXPECT_EQ(Doing(), State::LedgeGrab);
  // The stick is still pushed sideways, but the bear stops at the end of the ledge and doesn't
  // drop off.
  EXPECT_NEAR(At().x, 49.4f, 0.1f);

  driver.Press("Jump");
  // The comma steers on every check and then takes IsGrounded as the condition.
  driver.WaitUntil("the top", [&] { return driver.SteerToward(52, 22), Bear().IsGrounded(); });
  EXPECT_NEAR(At().y, 3.7f, 0.05f);
}

TEST_F(BearTraversal, AHighLedgeTakesADoubleJumpAndGoesWithItsBlock) {
  JumpAtWall(58);
  // A single jump must not reach this ledge, so the timeout is the expected result.
  EXPECT_THROW(UntilState(State::LedgeGrab, 1.5f), std::exception);
  driver.Press("Jump");
  UntilApex();
  driver.Press("Jump");
  UntilState(State::LedgeGrab);
  Destroy(*FindObject("Ledges/High"));
  // With its block gone the hold must end almost at once, not at the next input.
  UntilState(State::InAir, 0.2f);
}

TEST_F(BearTraversal, ALedgeIsInReachUpToFourFromAJumpAndSixFromADoubleJump) {
  struct Case {
    float top;
    bool isDouble, isReached;
  };
  // The pairs close in on each limit from both sides: 3.95 and 4.25 for a jump, 6.0 and 6.35 for a
  // double jump. The block is 6 deep around z = 22, so its face is at 19 like the other walls.
  for (const Case& ledge : {Case{3.95f, false, true},
                            {4.25f, false, false},
                            {6.0f, true, true},
                            {6.35f, true, false}}) {
    Load(
        fmt::format("- {{name: Test ledge, tag: NoKnockback, at: [0, 0, 22], "
                    "Solid: {{box: [6, {}, 6], on: 0, round: 0.1}}}}",
                    ledge.top));
    JumpAtWall(0);
    if (ledge.isDouble) {
      UntilApex();
      driver.Press("Jump");
    }
    bool isReached = false;
    driver.WaitUntil("the ground again", [&] {
      isReached |= Doing() == State::LedgeGrab;
      // Needs a bear that isn't rising, because it may still count as grounded in the first
      // moments of a jump.
      return isReached || (Bear().IsGrounded() && Bear().GetVerticalVelocity() <= 0);
    });
    EXPECT_EQ(isReached, ledge.isReached) << ledge.top;
    Destroy(*FindObject("Test ledge"));
    // Gives the destroyed block a frame to disappear before the next one is loaded in its place.
    driver.Frames();
  }
}

TEST_F(BearTraversal, RunsUpAWallOnlyOnce) {
  // At 30 high, its top is out of reach, so the run ends by itself and not at a ledge.
  Load("- {at: [0, 0, 22], Solid: {box: [20, 30, 6], on: 0}}");
  JumpAtWall(0);
  UntilState(State::WallSlide);
  UntilApex();
  EXPECT_NEAR(At().y, 5.25f, 0.35f);

  const float left = At().y;
  driver.Press("Jump");
  driver.WaitUntil("the ground", [&] {
    // The bear steers back into the wall after jumping off. It may slide again, but never higher
    // than where it left, or a single wall could be climbed without end.
    EXPECT_FALSE(Doing() == State::WallSlide && At().y > left + 0.1f);
    return driver.SteerToward(0, 30), Bear().IsGrounded();
  });
}

TEST_F(BearTraversal, ARunThatReachesTheTopCatchesIt) {
  JumpAtWall(67);
  // Both states are awaited in turn, so the ledge is caught out of the run and not straight from
  // the jump.
  UntilState(State::WallSlide);
  UntilState(State::LedgeGrab);
}

TEST_F(BearTraversal, ABearParkedAsItLeavesAWallStaysParked) {
  JumpAtWall(67);
  // At 1.7 below the top of 6.4 the run is about to pass into another state. Parking the bear just
  // then checks that the pending change doesn't wake it.
  driver.WaitUntil("the lip", [] { return At().y > 6.4f - 1.7f; });
  ASSERT_EQ(Doing(), State::WallSlide);
  Bear().SetActive(false);
  driver.Wait(0.2f);
  EXPECT_EQ(Doing(), State::Inactive);
}

TEST_F(BearTraversal, ABearSeatedAsItLeavesAWallStaysSeated) {
  JumpAtWall(67);
  driver.WaitUntil("the lip", [] { return At().y > 6.4f - 1.7f; });
  ASSERT_EQ(Doing(), State::WallSlide);
  // Taken at the same height as above, but by a seat: leaving the wall must not pull the bear out
  // of the vehicle.
  FindFirst<PlayerZavoriController>(Inactive::Include)->Activate();
  driver.Wait(0.2f);
  EXPECT_EQ(Doing(), State::Vehicle);
}

TEST_F(BearTraversal, ClimbsAShaftFromWallToWall) {
  StandAt({77, 0, 22});
  driver.Press("Jump");
  // The targets lie far beyond the walls on either side, so the bear keeps pressing toward one
  // until it slides on it.
  for (const float x : {90.0f, 60.0f, 90.0f}) {
    driver.WaitUntil(
        "a wall", [&] { return driver.SteerToward(x, 22), Doing() == State::WallSlide; }, 3);
    driver.Wait(0.4f);
    driver.Press("Jump");
  }
  EXPECT_GT(At().y, 11);
}

TEST_F(BearTraversal, ClimbsVinesAndVaultsOverTheTop) {
  StandAt({87.4f, 0, WALLS_Z - 2});
  driver.Stick({0, 1});
  UntilState(State::Climb);
  driver.Wait(1);
  // Measured in the middle of the climb, where the speed is steady.
  EXPECT_NEAR(Bear().GetVerticalVelocity(), 4, 0.1f);
  UntilState(State::InAir);
  // Let go at the top, so the vault alone has to carry the bear onto the ledge at 9.
  driver.Stick({0, 0});
  UntilState(State::Grounded);
  EXPECT_NEAR(At().y, 9, 0.05f);
}

TEST_F(BearTraversal, FloatsDivesRunsOutOfAirAndGetsOut) {
  StandAt({83, 6, 0});
  driver.Wait(2.5f);
  ASSERT_EQ(Doing(), State::SwimSurface);
  // A floating bear's position lies 0.925 below the surface, at about 3.78.
  EXPECT_NEAR(At().y, POOL_SURFACE - 0.925f, 0.1f);

  driver.Press("Attack");
  // The air lasts about 15 seconds: the health is still full at 14.5, and a heart is gone by 16.
  driver.Wait(14.5f);
  EXPECT_EQ(Doing(), State::SwimUnderwater);
  EXPECT_EQ(Bear().GetHealth(), 3);
  driver.Wait(1.5f);
  EXPECT_EQ(Bear().GetHealth(), 2);

  // Each stroke lifts the bear a little. The limit of 20 keeps a bear that can't surface from
  // looping forever.
  for (int stroke = 0; stroke < 20 && Doing() != State::SwimSurface; ++stroke) {
    driver.Press("Jump");
    driver.Wait(0.2f);
  }
  driver.Wait(1.5f);
  driver.Press("Jump");
  EXPECT_EQ(Doing(), State::InAir);
}

TEST_F(BearTraversal, ABearTeleportedOutOfThePoolLosesItsWaterAndSwimsOnTheNextDiveIn) {
  StandAt({83, 6, 0});
  driver.Wait(2.5f);
  ASSERT_EQ(Doing(), State::SwimSurface);
  const WaterController& pool = *FindFirst<WaterController>();
  // Leaves the water without crossing its edge, so the pool has to be told; otherwise the bear
  // would go on swimming on dry land.
  Bear().TeleportAndUpdateTriggers({62, 0.2f, 2});
  driver.Wait(1);
  EXPECT_FALSE(pool.IsPlayerInTrigger(&Bear()));
  EXPECT_FALSE(Bear().IsInWater());
  EXPECT_EQ(Doing(), State::Grounded);

  // The second visit shows that the pool also forgot the bear properly and takes it in again.
  StandAt({83, 6, 0});
  driver.Wait(2.5f);
  EXPECT_TRUE(pool.IsPlayerInTrigger(&Bear()));
  EXPECT_EQ(Doing(), State::SwimSurface);
}

TEST_F(BearTraversal, ACurrentCarriesASwimmerUntilItsWaterIsGone) {
  Load("- {name: River, use: world/stream, at: [0, 4, 20], scale: [6, 4, 30]}");
  StandAt({0, 5, 10});
  driver.Wait(1.5f);
  const float z = At().z;
  driver.Wait(1);
  // No input is given, so the distance covered in one second is the current's own speed.
  EXPECT_NEAR(At().z - z, 2, 0.1f);
  // A destroyed stream sends no ordinary exit, yet the bear must stop swimming and fall to the
  // ground.
  Destroy(*FindObject("River"));
  UntilState(State::Grounded);
}

TEST_F(BearTraversal, StrugglesOutOfQuicksandAndIsNotLeftSunk) {
  // Sinking shows in the model's offset from the bear, which is why leaving has to set it back to
  // exactly 0.
  const Object& model = *Bear().animController->root->Parent();
  StandAt({51, 0.2f, 6});
  driver.Wait(3);
  EXPECT_NEAR(model.LocalPosition().y, -0.8f, 0.01f);
  driver.Press("Jump");
  // A jump alone doesn't get the bear out; it has to struggle on to the edge.
  EXPECT_EQ(Doing(), State::Quicksand);
  driver.Walk(51, 12);
  EXPECT_EQ(Doing(), State::Grounded);
  EXPECT_EQ(model.LocalPosition().y, 0);
}

TEST_F(BearTraversal, EmotesAndCannonsHandTheBearBack) {
  Bear().EnterHidingState();
  driver.Wait(1);
  EXPECT_EQ(Doing(), State::Hiding);
  // Moving the stick is what ends the hiding.
  driver.Stick({0, 1});
  UntilState(State::Grounded);

  // Replaces the stick with a steady forward speed of 3, and the cannon below must be able to take
  // over from it.
  Bear().SetEmoteLoop(3, VEC_ZERO);
  driver.Wait(1.5f);
  EXPECT_NEAR(Bear().GetCurrentVelocity().z, 3, 0.1f);

  Bear().OnFiredByCannon({0, 15, 15});
  driver.Wait(0.5f);
  EXPECT_EQ(Doing(), State::Fired);
  UntilState(State::Grounded);
}

TEST_F(BearTraversal, ThePadHidesTheBearAsABarrelUntilItAttacks) {
  StandAt({-89, 0, -36});
  driver.Walk(-89, -42);
  driver.Stick({0, 0});
  driver.Wait(0.6f);
  ASSERT_EQ(Doing(), State::PropHunt);
  ASSERT_TRUE(Bear().currentPropHuntObject);
  // Doesn't keep the barrel alive, so at the end it tells whether the disguise was really
  // destroyed.
  const Ref<Object> barrel = &Bear().currentPropHuntObject->GetObject();
  EXPECT_EQ(barrel->Name(), "Barrel disguise");
  EXPECT_EQ(barrel->Parent(), &Bear().GetObject());

  // A barrel still walks and hops.
  driver.Stick({0, 1});
  driver.Wait(0.6f);
  driver.Press("Jump");
  driver.Wait(0.3f);
  EXPECT_FALSE(Bear().IsGrounded());
  EXPECT_EQ(Doing(), State::PropHunt);
  // Past -41.5 from about -42, so the disguised bear has moved under the stick.
  EXPECT_GT(At().z, -41.5f);

  driver.Stick({0, 0});
  driver.WaitUntil("the landing", [] { return Bear().IsGrounded(); });
  EXPECT_EQ(Doing(), State::PropHunt);
  driver.Press("Attack");
  UntilState(State::Grounded, 1);
  EXPECT_FALSE(barrel);
}

TEST_F(BearTraversal, TrapsHurtAndPurpleHoneySendsItBack) {
  for (const Vec3& trap : {Vec3(50, 0.2f, -12), Vec3(52, 0, -20), Vec3(59, 0, -13)}) {
    // Healed before each trap, so that the first lost heart is noticed and none carries over.
    Bear().SetMaxHealth();
    StandAt(trap);
    driver.WaitUntil(
        "a hurt", [] { return !Bear().IsFullHealth(); }, 8);
    StandAt(VEC_ZERO);
    // Gives the invulnerability from this trap time to end; otherwise the next one could not hurt.
    driver.Wait(4);
  }
  StandAt({62, 0, -22});
  // Put down at z = -22, the bear is sent back 5, clear of the honey.
  EXPECT_NEAR(At().z, -17, 0.1f);
}

TEST_F(BearTraversal, ABeltMovesOnlyTheBearOnIt) {
  LoadRemoteBear("[58, 0.3, 1]");
  const Vec3 start = At();
  driver.Wait(1);
  EXPECT_TRUE(Near(At(), start));
  // Carried from 58 to 61 in a second, while the local bear stays where it was.
  EXPECT_NEAR(FindObject("Other")->Position().x, 61, 0.3f);
}

TEST_F(BearTraversal, TheSunFollowsTheLocalBearsLatestCrossing) {
  // Another player's bear in the dark must not put out the sun for this one.
  LoadRemoteBear("[71, 0, -22]");
  driver.Wait(1);
  EXPECT_TRUE(Light::CurrentSunlight());

  driver.Place({83, 0, -22});
  // So short a visit that leaving overlaps with the change begun on entering. The later crossing
  // has to win.
  driver.Wait(0.2f);
  StandAt(VEC_ZERO);
  driver.Wait(1);
  EXPECT_TRUE(Light::CurrentSunlight());

  // Staying inside this time shows that the sun does go out, so the checks above are not passing
  // for nothing.
  StandAt({83, 0, -22});
  driver.Wait(0.5f);
  EXPECT_FALSE(Light::CurrentSunlight());
}

}  // namespace
}  // namespace Qel
