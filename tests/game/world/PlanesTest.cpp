#include "engine/physics/Rigidbody.h"
#include "engine/world/World.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/world/vehicles/PaperPlane.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

constexpr Vec3 OPEN_AIR{0, 60, -150};  // high over the motor yard

struct Planes : PlayTest {
  Planes() { driver.StartIn("test_level"); }
  static PaperPlane& Plane() {
    return FindObject("Launch tower/Paper plane")->Require<PaperPlane>();
  }
  PlayerBearController& bear() { return Driver::Bear(); }
  /// Boards it at once, held in the open air at that pitch, heading +x.
  void BoardInTheAir(float pitch) {
    Plane().SetPositionAndRotation(OPEN_AIR, Euler(pitch, 90, 0));
    Plane().StopAllVelocity();
    driver.Frames();
    Plane().TryEnterVehicle(bear());
    driver.WaitUntil(
        "seated", [&] { return Plane().IsPlayerDrivingThisVehicle(&bear()); }, 1);
  }
  void WaitSinceBoarding(float seconds) {
    while (Plane().GetTimeSinceVehicleEnter() < seconds) driver.Frames();
  }
};

TEST_F(Planes, ABearBoardsThePlaneOnTheTowerByHittingItAndJumpsOff) {
  const Object& plane = Plane().GetObject();
  driver.Place(plane.Position() - plane.Forward() * 3.0f + VEC_UP * 0.3f);
  driver.Wait(0.3f);
  const Vec3 tail = plane.Position() - plane.Forward() * 1.4f;
  driver.Walk(tail.x, tail.z);
  driver.Press("Attack");
  driver.Wait(0.5f);
  ASSERT_TRUE(Plane().IsPlayerDrivingThisVehicle(&bear()));
  EXPECT_TRUE(plane.HasTag("Vehicle"));
  EXPECT_EQ(bear().animController->GetState(), "player_plane");  // the take-off
  driver.Stick({0, 0.6f});                                       // nose down
  driver.Wait(1.1f);
  ASSERT_TRUE(bear().IsInVehicle());
  EXPECT_EQ(bear().animController->GetState(), "player_plane_loop");
  EXPECT_GT(Plane().GetSpeed(), 10);
  EXPECT_GT(Distance(plane.Position(), Vec3(-58, 20, -110)), 10);
  driver.Stick({0, 0});
  ASSERT_TRUE(bear().IsInVehicle()) << "still flying, so that the jump is what lands it";
  driver.Press("Jump");
  driver.Wait(0.1f);
  EXPECT_FALSE(bear().IsInVehicle());
  EXPECT_FALSE(plane.HasTag("Vehicle"));
  EXPECT_TRUE(Plane().Body().useGravity);
}

TEST_F(Planes, ALevelPlaneRisesForASecondAndThenSinksWithoutSpeed) {
  BoardInTheAir(0);
  WaitSinceBoarding(0.5f);
  EXPECT_NEAR(Plane().Body().Velocity().y, 6 * 0.5f, 0.25f);  // a lift of 6 fading over a second
  WaitSinceBoarding(1.5f);
  EXPECT_NEAR(Plane().Body().Velocity().y, -10, 0.15f);  // less a step of the body's own drag
  EXPECT_EQ(Plane().GetSpeed(), 0);
}

// Speed grows by the dive angle, counted up to 60°, less a quarter of itself each second:
// v(t) = 4 × angle × (1 - e^(-t / 4)).
TEST_F(Planes, DivingGainsSpeedByTheAngleUpTo60Degrees) {
  struct Dive {
    float pitch, seconds;
  };
  for (const Dive dive : {Dive{30, 1}, Dive{80, 0.4f}, Dive{60, 0.4f}}) {
    SCOPED_TRACE(dive.pitch);
    BoardInTheAir(dive.pitch);
    const float start = Plane().GetTimeSinceVehicleEnter();
    WaitSinceBoarding(start + dive.seconds);
    // As long as it has flown, which the frame that ends the wait may take up to a step past.
    const float flown = Plane().GetTimeSinceVehicleEnter() - start;
    const float counted = std::min(dive.pitch, 60.0f);
    EXPECT_NEAR(Plane().GetSpeed(), 4 * counted * (1 - std::exp(-flown / 4)), 0.6f);
    driver.Press("Jump");
    driver.Wait(0.6f);
  }
}

TEST_F(Planes, ClimbingFromAStandstillGivesNoSpeed) {
  BoardInTheAir(-40);
  WaitSinceBoarding(1);
  EXPECT_EQ(Plane().GetSpeed(), 0);
}

TEST_F(Planes, ARingHoldsItAtFullSpeedForASecond) {
  BoardInTheAir(0);
  Plane().Boost({0, 0});
  driver.Wait(0.5f);
  EXPECT_FLOAT_EQ(Plane().GetSpeed(), 1.05f * Plane().MaxSpeed());  // 31.5
  EXPECT_NEAR(Plane().GetTargetDirection().y, 0, 45);  // turning from +x toward the ring's way
  driver.Wait(0.6f);
  EXPECT_LT(Plane().GetSpeed(), 1.05f * Plane().MaxSpeed());
}

TEST_F(Planes, LeavingTheLevelPutsTheRiderBackAtItsSpawn) {
  BoardInTheAir(0);
  const Bounds& bounds = Plane().LevelBounds();
  Plane().SetPositionAndRotation(bounds.center + Vec3(bounds.extents.x + 5, 0, 0), NO_ROTATION);
  driver.Wait(0.2f);
  EXPECT_FALSE(bear().IsInVehicle());
  EXPECT_LT(Distance(bear().GetPosition(), FindObject("Spawner")->Position()), 3);
}

TEST_F(Planes, APlaneOnItsBackOrFacingAWallCannotBeBoarded) {
  Plane().SetPositionAndRotation(OPEN_AIR, Euler(0, 90, 180));
  Plane().Body().useGravity = false;
  Plane().StopAllVelocity();
  driver.Frames();
  EXPECT_FALSE(Plane().AreEnterConditionsMet());
  // Beside the hill, 5.5 from its side and facing it.
  Plane().SetPositionAndRotation({-40, 1.5f, -140}, Euler(0, 90, 0));
  driver.Frames();
  EXPECT_TRUE(Plane().CheckForward());
  EXPECT_FALSE(Plane().AreEnterConditionsMet());
  Plane().SetPositionAndRotation(OPEN_AIR, Euler(0, 90, 0));
  driver.Frames();
  EXPECT_TRUE(Plane().AreEnterConditionsMet());
}

}  // namespace
}  // namespace Qel
