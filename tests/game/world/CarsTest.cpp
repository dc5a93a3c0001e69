/*
 * Drives the yard buggy of test_level with simulated input and checks its springs, driving,
 * landings, righting, drifting and collisions. Five of the tests begin with DriveFrom, which sets
 * the car down at a chosen place, lets it settle and has the bear hit it to get in. They then hold
 * the gas or the stick and sample the car as time advances, keeping the highest point or the last
 * speed seen, since the moment of interest falls between fixed waits.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/World.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "game/player/PlayerBearController.h"
#include "game/world/vehicles/CarVehiclePhysicsController.h"
#include "game/world/vehicles/VehicleWheelPhysics.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct Cars : PlayTest {
  Cars() { driver.StartIn("test_level"); }
  static CarVehiclePhysicsController& Car() {
    return FindObject("Yard buggy")->Require<CarVehiclePhysicsController>();
  }
  static std::vector<VehicleWheelPhysics*> Wheels() {
    return Car().GetObject().GetAllInChildren<VehicleWheelPhysics>();
  }
  PlayerBearController& bear() { return Driver::Bear(); }
  /// Walks up beside it and hits it.
  void GetInto(CarVehiclePhysicsController& car) {
    const Object& body = car.GetObject();
    driver.Place(body.Position() - body.Right() * 3.5f + VEC_UP * 0.2f);
    driver.Wait(0.2f);
    // From 3.5 to 1.9 beside the body, the bear walks straight at the car, so it ends close by and
    // headed toward it when it strikes.
    const Vec3 side = body.Position() - body.Right() * 1.9f;
    driver.Walk(side.x, side.z);
    driver.Press("Attack");
    driver.Wait(0.8f);
  }
  /// Seats the bear in the car standing at that place, facing that yaw.
  void DriveFrom(Vec3 place, float yaw) {
    CarVehiclePhysicsController& car = Car();
    car.SetPositionAndRotation(place, Euler(0, yaw, 0));
    // The car may still be rolling from an earlier drive, and moving it does not by itself promise
    // a standstill.
    car.StopAllVelocity();
    driver.Wait(0.5f);
    GetInto(car);
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(car.IsPlayerDrivingThisVehicle(&bear()));
  }
};

TEST_F(Cars, TheBuggyHoldsItselfUpOnItsSpringsAndThenSleepsWhereItStands) {
  CarVehiclePhysicsController& car = Car();
  driver.Wait(1.5f);
  // The first 1.5 s are for the springs to settle. From here the body may shift by no more than
  // 0.02 in three seconds.
  const Vec3 settled = car.Body().Position();
  driver.Wait(3);
  EXPECT_TRUE(car.IsResting());
  EXPECT_TRUE(car.Body().IsSleeping());
  EXPECT_TRUE(Near(car.Body().Position(), settled, 0.02f));
  EXPECT_GT(Dot(car.GetObject().Up(), VEC_UP), 0.999f);
  // On its wheels, with room to spring both ways, and its chassis clear of the sand.
  ASSERT_EQ(Wheels().size(), 4u);
  for (const VehicleWheelPhysics* wheel : Wheels()) {
    EXPECT_TRUE(wheel->IsGrounded());
    EXPECT_GT(wheel->CompressionRatio(), 0.3f);
    EXPECT_LT(wheel->CompressionRatio(), 0.7f);
  }
  const Collider& chassis = car.vehiclePhysicsCollider->Require<Collider>();
  EXPECT_GT(chassis.WorldBounds().Min().y, 0.1f);
}

TEST_F(Cars, ABearHopsInWithAnAttackDrivesOffAndGetsOutBesideIt) {
  CarVehiclePhysicsController& car = Car();
  driver.Wait(1);
  const Vec3 start = car.Body().Position();
  const Vec3 forward = car.GetObject().Forward();
  GetInto(car);
  ASSERT_TRUE(car.IsPlayerDrivingThisVehicle(&bear()));
  EXPECT_FALSE(car.IsResting());
  // The frame collider is off while someone drives and must be back on after the exit below.
  EXPECT_FALSE(car.vehicleFrameCollider->IsEnabled());
  EXPECT_TRUE(Near(bear().GetObject().Position(), car.GetSeatAnchor(0).Position(), 0.05f));

  driver.Hold("VehicleGas");
  driver.Wait(2);
  EXPECT_GT(car.GetCurrentSpeed(), 12);
  // Projecting the way travelled onto the starting direction counts only progress forward, not
  // sideways sliding.
  EXPECT_GT(Dot(car.Body().Position() - start, forward), 12);
  driver.Release("VehicleGas");
  driver.Hold("VehicleBrake");
  float braking = 0;
  // Adds up the braking time in engine steps until the speed is down to 1. A car that never slows
  // stops the loop at 2 s and so fails the limit of 1 s.
  for (; braking < 2 && car.GetCurrentSpeed() > 1; braking += Time::STEP) driver.Wait(Time::STEP);
  driver.Release("VehicleBrake");
  EXPECT_LT(braking, 1);

  driver.Press("ExitVehicle");
  driver.Wait(0.1f);
  EXPECT_FALSE(bear().IsInVehicle());
  EXPECT_TRUE(car.vehicleFrameCollider->IsEnabled());
  const float apart = Distance(bear().GetPosition(), car.Body().Position());
  EXPECT_GT(apart, 1.5f);
  EXPECT_LT(apart, 4);
  EXPECT_GT(bear().GetVerticalVelocity(), 2);  // thrown up and out
  driver.Wait(2);
  EXPECT_LT(Length(car.Body().Velocity()), 0.2f);  // an empty car soon stops
}

TEST_F(Cars, TheBuggyClimbsTheHill) {
  DriveFrom({-30, 0.05f, -172}, 0);
  driver.Hold("VehicleGas");
  float highest = 0;
  // Yaw 0 drives toward +z, from -172 to -128. The loop allows 40 waits of 0.1 s, so the car must
  // average 11 a second over those 44, climb included.
  for (int i = 0; i < 40 && Car().Body().Position().z < -128; ++i) {
    driver.Wait(0.1f);
    highest = std::max(highest, Car().Body().Position().y);
  }
  EXPECT_GT(highest, 2.8f);  // the top is 3 up
  EXPECT_GT(Car().Body().Position().z, -128);
  EXPECT_TRUE(Car().IsPlayerDrivingThisVehicle(&bear()));
}

TEST_F(Cars, AJumpFromTheKickerLandsOnItsWheels) {
  DriveFrom({12, 0.05f, -108}, 180);
  driver.Hold("VehicleGas");
  bool hasSteeredInTheAir = false;
  float highest = 0;
  const auto isDown = [] {
    return std::ranges::all_of(Wheels(), [](const auto* wheel) { return wheel->IsGrounded(); });
  };
  // All wheels are grounded before the jump too, so landing only counts once the car has been
  // above 1.8. The loop gives up after 100 waits of 0.05 s, which is 5 s.
  for (int i = 0; i < 100 && !(highest > 1.8f && isDown()); ++i) {
    driver.Wait(0.05f);
    highest = std::max(highest, Car().Body().Position().y);
    // The aid may be on for only part of the flight, so a single sample that sees it is enough.
    hasSteeredInTheAir |= Car().IsLandingAidOn();
  }
  EXPECT_GT(highest, 1.8f);  // above the lip, 1.6 up
  EXPECT_TRUE(hasSteeredInTheAir);
  EXPECT_TRUE(isDown());
  EXPECT_LT(Car().Body().Position().z, -144);
  EXPECT_GT(Dot(Car().GetObject().Up(), VEC_UP), 0.97f);
  // Looks again a little later, since a car can touch down on all wheels and still tip over.
  driver.Wait(0.3f);
  EXPECT_GT(Dot(Car().GetObject().Up(), VEC_UP), 0.97f);
  EXPECT_TRUE(Car().IsPlayerDrivingThisVehicle(&bear()));
}

TEST_F(Cars, TheLandingAidTurnsHardForShortHopsAndGentlyForLongFlights) {
  // Pins three points of the gain: 10 at 0.2, 9.419 at 0.5 and 4 at 4. A change to the curve has
  // to change these numbers too.
  EXPECT_FLOAT_EQ(CarVehiclePhysicsController::LandingGainFor(0.5f), 9.419f);
  EXPECT_FLOAT_EQ(CarVehiclePhysicsController::LandingGainFor(4), 4);
  EXPECT_FLOAT_EQ(CarVehiclePhysicsController::LandingGainFor(0.2f), 10);
}

TEST_F(Cars, ABuggyOnItsRoofRightsItselfAndTipsItsDriverOut) {
  DriveFrom({-20, 0.05f, -120}, 90);
  // A roll of 180 puts the car upside down while its yaw stays 90. Righting must keep that
  // heading, hence the check of the yaw to within 2°.
  Car().SetPositionAndRotation({-20, 1.4f, -120}, Euler(0, 90, 180));
  driver.Wait(1);
  EXPECT_GT(Dot(Car().GetObject().Up(), VEC_UP), 0.99f);
  EXPECT_NEAR(EulerAngles(Car().Body().Rotation()).y, 90, 2);
  EXPECT_FALSE(bear().IsInVehicle());
}

TEST_F(Cars, AHardTurnAtSpeedIsADriftThatEndsInABoost) {
  DriveFrom({-8, 0.05f, -112}, 180);
  driver.Hold("VehicleGas");
  driver.Wait(2.5f);
  // Driving straight must not count as a drift, or the check after the turn would prove nothing.
  EXPECT_FALSE(Car().IsAnyWheelDrifting());
  driver.Stick({1, 0});
  driver.Wait(0.8f);
  EXPECT_TRUE(Car().IsAnyWheelDrifting());
  EXPECT_FALSE(Car().IsDriftBoostActive());
  driver.Wait(1);
  ASSERT_TRUE(Car().IsDriftBoostReady());  // after turning 45° in the drift

  driver.Stick({0, 0});
  float before = Car().GetCurrentSpeed();
  // Centring the stick ends the drift, and the boost follows some frames later. The speed is read
  // again ahead of each frame, so it ends as the last one before the boost.
  for (int i = 0; i < 100 && !Car().IsDriftBoostActive(); ++i) {
    before = Car().GetCurrentSpeed();
    driver.Frames();
  }
  ASSERT_TRUE(Car().IsDriftBoostActive());
  driver.Frames();
  const float topSpeed = Car().MaxSpeed();
  // The gain must show within about two frames, too short a time for the engine alone to be
  // mistaken for it.
  EXPECT_GT(Car().GetCurrentSpeed() - before, 0.15f * topSpeed);
  driver.Wait(1.1f);
  EXPECT_FALSE(Car().IsDriftBoostActive());
  EXPECT_FALSE(Car().IsDriftBoostReady());
}

// Above half of its top speed the buggy fells an enemy that it meets; slower, the driver tumbles
// out and the enemy stands. The reindeer king takes a car's blow as it takes a punch: only a bear
// landing on its head brings it down.
TEST_F(Cars, AFastBuggyFellsAnEnemyAndASlowOneLosesItsDriver) {
  // One run at an enemy. The distance ahead sets the run-up and with it the speed at contact: 22
  // is enough to pass half of the top speed, 3.5 is not.
  struct Case {
    const char* enemy;
    float ahead;  // how far in front of the buggy it waits
    bool isFelled, isDriverOut;
  };
  for (const Case& hit : {Case{"rabbit", 22, true, false}, Case{"rabbit", 3.5f, false, true},
                          Case{"reindeer_king", 22, false, false}}) {
    SCOPED_TRACE(fmt::format("{} {}", hit.enemy, hit.ahead));
    DriveFrom({-20, 0.05f, -110}, 180);
    // Yaw 180 drives toward -z, so the enemy stands at -132 for a distance of 22 and at -113.5 for
    // 3.5.
    Load(fmt::format("[{{name: In the way, use: enemies/{}, at: [-20, 0, {}], turn: 90}}]",
                     hit.enemy, -110 - hit.ahead));
    driver.Frames();
    EnemyBase& enemy = FindObject("In the way")->Require<EnemyBase>();
    enemy.SetAggroRange(0);  // it waits where it stands
    driver.Hold("VehicleGas");
    float speedAtContact = 0;
    // Runs until the buggy is 1 past the enemy's place, or for 150 frames if it is held up before
    // that.
    for (int i = 0; i < 150 && Car().Body().Position().z > -110 - hit.ahead - 1; ++i) {
      driver.Frames();
      // Sampling stops within 3 of the enemy, so the value kept is from before the blow could slow
      // the car.
      if (Distance(Car().Body().Position(), enemy.GetObject().Position()) > 3)
        speedAtContact = Car().GetCurrentSpeed();
    }
    driver.Release("VehicleGas");
    driver.Wait(0.3f);
    // Checks the setup itself: the long run-up must give a fast contact and the short one a slow
    // contact. The speed is printed on failure.
    EXPECT_EQ(speedAtContact > Car().MaxSpeed() / 2, hit.ahead > 10) << speedAtContact;
    EXPECT_EQ(enemy.IsDead(), hit.isFelled);
    EXPECT_EQ(!bear().IsInVehicle(), hit.isDriverOut);
    // The next round has the bear walk up and hit the car again, so it must be out by then. The
    // enemy goes too, because the next one is looked up by the same name.
    if (bear().IsInVehicle()) driver.Press("ExitVehicle");
    Destroy(enemy.GetObject());
    driver.Wait(1);
  }
}

}  // namespace
}  // namespace Qel
