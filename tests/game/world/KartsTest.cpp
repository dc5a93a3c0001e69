#include "engine/motor/CharacterMotor.h"
#include "engine/world/World.h"
#include "game/player/PlayerBearController.h"
#include "game/world/vehicles/CarVehicleArcadeController.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct Karts : PlayTest {
  Karts() { driver.StartIn("test_level"); }
  static CarVehicleArcadeController& Kart() {
    return FindObject("Kart track/Kart")->Require<CarVehicleArcadeController>();
  }
  PlayerBearController& bear() { return Driver::Bear(); }
  /// Seats the bear by hitting the kart, standing at that place and facing that yaw.
  void DriveFrom(Vec3 place, float yaw) {
    CarVehicleArcadeController& kart = Kart();
    kart.SetPositionAndRotation(place, Euler(0, yaw, 0));
    kart.StopAllVelocity();
    driver.Wait(0.3f);
    const Object& body = kart.GetObject();
    driver.Place(body.Position() - body.Right() * 3.0f + VEC_UP * 0.2f);
    driver.Wait(0.2f);
    const Vec3 side = body.Position() - body.Right() * 1.6f;
    driver.Walk(side.x, side.z);
    driver.Press("Attack");
    driver.Wait(0.8f);
    ASSERT_TRUE(kart.IsPlayerDrivingThisVehicle(&bear()));
  }
  /// Frames until the condition holds, at most that long; the time it took.
  float Until(const std::function<bool()>& condition, float most) {
    float time = 0;
    for (; time < most && !condition(); time += Time::STEP) driver.Wait(Time::STEP);
    return time;
  }
};

TEST_F(Karts, TheKartSpeedsUpBrakesAndBacksUpAtAQuarterOfItsTopSpeed) {
  DriveFrom({32, 0.05f, -120}, 180);
  const Vec3 start = Kart().Motor().Position();
  driver.Hold("VehicleGas");
  driver.Wait(2);
  const float speed = Kart().GetCurrentSpeed();
  EXPECT_GT(speed, 15);
  EXPECT_GT(-(Kart().Motor().Position() - start).z, 15);
  driver.Release("VehicleGas");
  driver.Hold("VehicleBrake");
  EXPECT_LT(Until([&] { return Kart().GetCurrentSpeed() <= 0.1f; }, 3), 1.2f);  // braking
  driver.Wait(3);
  EXPECT_LT(Kart().GetCurrentSpeed(), -9);  // backing up
  EXPECT_GE(Kart().GetCurrentSpeed(), -Kart().MaxSpeed() / 4 - 0.01f);
  driver.Release("VehicleBrake");
  driver.Press("ExitVehicle");
  driver.Wait(0.2f);
  EXPECT_FALSE(bear().IsInVehicle());
}

TEST_F(Karts, AFullDriftReadiesABoostThatFiresAsTheKartStraightensOut) {
  DriveFrom({60, 0.05f, -98}, 180);
  driver.Hold("VehicleGas");
  driver.Wait(1.5f);
  ASSERT_GT(Kart().GetCurrentSpeed(), 16);
  driver.Stick({1, 0});
  driver.Wait(0.6f);
  EXPECT_TRUE(Kart().IsDrifting());
  EXPECT_NEAR(std::abs(Kart().DriftAngle()), 30, 0.01f);
  EXPECT_TRUE(Kart().IsDriftBoostReady());
  // The body shows the drift, but the kart keeps to its own line.
  EXPECT_NEAR(Angle(Kart().GetObject().Forward(), Kart().MotionDirection()), 30, 2);

  driver.Stick({0, 0});
  float before = Kart().GetCurrentSpeed();
  for (int i = 0; i < 60 && !Kart().IsDriftBoostActive(); ++i) {
    before = Kart().GetCurrentSpeed();
    driver.Wait(Time::STEP);
  }
  ASSERT_TRUE(Kart().IsDriftBoostActive());
  const float boosted = Kart().GetCurrentSpeed();
  EXPECT_GT(boosted, 1.2f * before);
  driver.Wait(0.8f);
  EXPECT_GT(Kart().GetCurrentSpeed(), boosted + 2);  // and it speeds up beyond
  driver.Wait(0.4f);
  EXPECT_FALSE(Kart().IsDriftBoostActive());
}

TEST_F(Karts, AKartBouncesBackFromAWallItMeetsHeadOn) {
  DriveFrom({-52, 0.05f, -140}, 90);  // toward the side of the hill's top
  driver.Hold("VehicleGas");
  float fastest = 0;
  for (int i = 0; i < 150 && Kart().GetCurrentSpeed() >= 0; ++i) {
    fastest = std::max(fastest, Kart().GetCurrentSpeed());
    driver.Wait(Time::STEP);
  }
  EXPECT_GT(fastest, 15);
  EXPECT_LT(Kart().GetCurrentSpeed(), -10);
  EXPECT_GE(Kart().GetCurrentSpeed(), -20);
}

TEST_F(Karts, APadSpeedsTheKartUp) {
  DriveFrom({32, 0.05f, -124}, 180);
  driver.Hold("VehicleGas");
  EXPECT_LT(Until([&] { return Kart().IsOnSpeedPad(); }, 4), 4);  // 28 on, from a standstill
  driver.Wait(0.3f);
  EXPECT_GT(Kart().GetCurrentSpeed(), Kart().MaxSpeed() * 0.5f);
}

// Met at a slant, a wall keeps most of the kart's speed and turns it halfway from running along the
// wall to bouncing off it, and the kart drives on beside it.
TEST_F(Karts, AKartGlancesOffAWallItMeetsAtASlant) {
  Load("[{name: Long wall, at: [-10, 1, -135], BoxCollider: [1, 2, 30]}]");
  DriveFrom({-16, 0.05f, -152}, 20);  // 20° off the wall's line, toward it
  driver.Hold("VehicleGas");
  float before = 0;
  for (int i = 0; i < 150 && Kart().MotionDirection().x > 0; ++i) {
    before = Kart().GetCurrentSpeed();
    driver.Wait(Time::STEP);
  }
  ASSERT_GT(before, 10);
  const float after = Kart().GetCurrentSpeed();
  EXPECT_NEAR(after / before, 1 - 0.75f * 20 / 50, 0.08f);
  // Along the wall (0, 0, 0.94) and off it (-0.34, 0, 0.94), halfway: about 10° away from it.
  const Vec3 heading = Kart().MotionDirection();
  EXPECT_NEAR(std::atan2(heading.x, heading.z) * 180 / PI, -10, 2.5f);
  driver.Wait(0.3f);
  EXPECT_GT(Kart().GetCurrentSpeed(), after) << "on its way again, along the wall";
  EXPECT_LT(Kart().GetObject().Position().x, -10.5f);
}

// A kart holds to whatever it stands on, a wall too, and past 80° from level its wheels glow.
TEST_F(Karts, AKartDrivesAlongAWallOnGlowingWheels) {
  Load("[{name: Cliff, at: [-10, 10, -135], BoxCollider: [1, 20, 30]}]");
  DriveFrom({-16, 0.05f, -150}, 0);
  EXPECT_FALSE(Kart().AreGravityTiresEnabled());
  Kart().SetPositionAndRotation({-10.5f, 6, -148}, LookRotation(VEC_FORWARD, -VEC_RIGHT));
  driver.Hold("VehicleGas");
  driver.Wait(1);
  EXPECT_TRUE(Kart().Motor().Grounding().isStableOnGround);
  EXPECT_TRUE(Kart().AreGravityTiresEnabled());
  EXPECT_NEAR(Kart().GetObject().Position().x, -10.5f, 0.1f);
  EXPECT_GT(Kart().GetObject().Position().z, -144) << "along the wall";
  EXPECT_GT(Kart().GetCurrentSpeed(), 10);
}

}  // namespace
}  // namespace Qel
