/*
 * Sails the playground's sand ship by its wheel and checks boarding, mooring, the buggy tied on
 * deck, righting and the fading sails. The sailing tests begin with TakeTheWheel, which starts the
 * ship's physics, and those that need it off the ground follow with HoldHigh. Positions on deck
 * are compared in the ship's own frame, as the ship moves under them. The sail test needs no
 * helmsman and feeds view directions straight to the renderer.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/world/World.h"
#include "game/player/PlayerBearController.h"
#include "game/world/vehicles/CarVehiclePhysicsController.h"
#include "game/world/vehicles/ShipController.h"
#include "game/world/vehicles/ShipSailRenderer.h"
#include "game/world/vehicles/VehicleFreezeTrigger.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

/// The ship moored at the south-west of the playground's motor yard.
struct Ships : PlayTest {
  Ships() {
    driver.StartIn("test_level");
    driver.Wait(0.1f);
  }
  static ShipController& Ship() { return FindObject("Sand ship")->Require<ShipController>(); }
  static Object& Part(std::string_view path) { return *Ref(FindObject(path)); }
  PlayerBearController& bear() { return Driver::Bear(); }
  /// Walks up to the wheel on the stern and hits it.
  void TakeTheWheel() {
    const Object& wheel = Part("Sand ship/Helm/Wheel");
    const Object& ship = Ship().GetObject();
    // Set down 1.2 in front of the wheel and a little above the deck, the bear drops onto it and
    // then walks the last metre back towards the wheel.
    driver.Place(wheel.Position() + ship.Forward() * 1.2f + VEC_UP * 0.3f);
    driver.Wait(0.3f);
    const Vec3 to = wheel.Position() + ship.Forward() * 0.2f;
    driver.Walk(to.x, to.z);
    driver.Press("Attack");
    driver.Wait(0.5f);
    ASSERT_TRUE(Ship().IsPlayerDrivingThisVehicle(&bear()));
  }
  /// Holds the floating body still high over the sand, where no float point reaches.
  void HoldHigh(Quat rotation) {
    // The lift is relative, so a second call raises the ship another 30. Velocity is cleared and
    // gravity switched off because the ship would otherwise fall back during the waits, and
    // gravity stays off afterwards.
    Ship().SetPositionAndRotation(Ship().SimulatedBody().Position() + Vec3(0, 30, 0), rotation);
    Ship().StopAllVelocity();
    Ship().SimulatedBody().useGravity = false;
    driver.Frames();
  }
  // Degrees between the body's up and the world's up, so the heading makes no difference and an
  // upright ship gives 0.
  static float Tilt() { return Angle(Ship().SimulatedBody().Rotation() * VEC_UP, VEC_UP); }
};

TEST_F(Ships, TheHelmsmanSailsTheShipWithTheCarOnDeckAndMoorsIt) {
  auto& car = FindObject("Sand ship/Deck buggy")->Require<CarVehiclePhysicsController>();
  const auto& ties = Part("Sand ship/Deck ties").Require<VehicleFreezeTrigger>();
  driver.Wait(1);
  const Vec3 moored = Ship().GetObject().Position();
  TakeTheWheel();
  EXPECT_TRUE(Ship().ArePhysicsActive());
  const VirtualCamera& camera = Part("Sand ship/Camera pivot/Ship camera").Require<VirtualCamera>();
  EXPECT_TRUE(camera.GetObject().IsActive());
  EXPECT_EQ(camera.priority, 90);
  driver.Wait(0.2f);
  // Taking the wheel ties the buggy down: it is listed as frozen and its body is kinematic, so it
  // rides along with the deck.
  ASSERT_EQ(ties.FrozenVehicles().size(), 1u);
  EXPECT_TRUE(car.Body().IsKinematic());

  driver.Hold("VehicleGas");
  driver.Wait(3);
  driver.Release("VehicleGas");
  const Object& ship = Ship().GetObject();
  // Only travel along the bow counts here, so sideways drift cannot pass for sailing.
  EXPECT_GT(Dot(ship.Position() - moored, ship.Forward()), 15);
  EXPECT_GT(Ship().TouchingShare(), 0.7f);
  // The car and the deckhand went along.
  EXPECT_LT(Distance(car.GetObject().Position(), ship.TransformPoint({0, 2.65f, 1.5f})), 0.3f);
  EXPECT_LT(Distance(Part("Sand ship/Deckhand").Position(), ship.TransformPoint({2, 2.6f, 7})),
            0.5f);

  driver.Wait(2);
  driver.Press("ExitVehicle");
  driver.Wait(0.2f);
  EXPECT_FALSE(bear().IsInVehicle());
  EXPECT_FALSE(camera.GetObject().IsActive());
  EXPECT_TRUE(Ship().ArePhysicsActive());  // for half a second more
  driver.Wait(0.5f);
  // By now 0.7 s have passed since the exit, beyond the half second for which the physics linger.
  // Their end also unties the buggy, whose body becomes dynamic again.
  EXPECT_FALSE(Ship().ArePhysicsActive());
  EXPECT_FALSE(car.Body().IsKinematic());
  EXPECT_TRUE(ties.FrozenVehicles().empty());
  TakeTheWheel();  // and it can be taken again
}

TEST_F(Ships, NobodyLeavesInTheFirstSecondOrOverTheDunesAndNobodyBoardsWhileItSails) {
  TakeTheWheel();
  // TakeTheWheel waits only 0.5 s after the hit, so this falls within the first second, and the
  // 1.1 s that follow lead past it.
  EXPECT_FALSE(Ship().ShouldAllowPlayerToExit(bear()));  // too soon
  driver.Wait(1.1f);
  EXPECT_TRUE(Ship().ShouldAllowPlayerToExit(bear()));
  HoldHigh(Ship().SimulatedBody().Rotation());
  EXPECT_FALSE(Ship().IsShipGrounded());
  // The first second is long over, so it is the missing ground that refuses the exit now.
  EXPECT_FALSE(Ship().ShouldAllowPlayerToExit(bear()));
  driver.Press("ExitVehicle");
  driver.Wait(0.2f);
  EXPECT_TRUE(bear().IsInVehicle());
  EXPECT_FALSE(Ship().CanPlayerEnterVehicle(bear()));  // nor a second bear, while it sails
}

TEST_F(Ships, WithNoFloatPointOnTheSandTheStickDoesNothing) {
  TakeTheWheel();
  HoldHigh(Ship().SimulatedBody().Rotation());
  driver.Hold("VehicleGas");
  driver.Stick({1, 0});
  driver.Wait(0.5f);
  EXPECT_EQ(Ship().TouchingShare(), 0);
  EXPECT_LT(Length(Horizontal(Ship().SimulatedBody().Velocity())), 0.01f);
  EXPECT_LT(Length(Ship().SimulatedBody().AngularVelocity()), 0.01f);
}

TEST_F(Ships, AShipTipped40DegreesIsTurnedBackAndOneAt30IsLeftAlone) {
  TakeTheWheel();
  // Kept from before any tilt, so that the second roll is 40 degrees from upright and does not add
  // to the first 30.
  const Quat heading = Ship().SimulatedBody().Rotation();
  HoldHigh(heading * Euler(0, 0, 30));
  driver.Wait(0.5f);
  EXPECT_NEAR(Tilt(), 30, 0.5f);
  HoldHigh(heading * Euler(0, 0, 40));
  driver.Wait(0.3f);
  // A ship at 30 degrees must keep its tilt for 0.5 s, while one at 40 must lose over 2 degrees in
  // 0.3 s, so the limit lies between the two.
  EXPECT_LT(Tilt(), 38);
}

TEST_F(Ships, SailsFadeWhileTheCameraLooksAlongThem) {
  const auto& sail = Part("Sand ship/Front mast/Sail").Require<ShipSailRenderer>();
  auto& renderer = sail.GetObject().Require<Renderer>();
  const auto opaque = renderer.SharedMaterial();
  struct Look {
    float angle, alpha;
  };
  // Alpha is 0.1 at 0 and 20 degrees, 0.6 at 32.5, and 1 at 45 and 70, which covers both flat ends
  // and the slope between them.
  for (const Look look :
       {Look{0, 0.1f}, Look{20, 0.1f}, Look{32.5f, 0.6f}, Look{45, 1}, Look{70, 1}}) {
    SCOPED_TRACE(look.angle);
    const Vec3 forward = sail.GetObject().Forward();
    const Vec3 view = AngleAxis(look.angle, sail.GetObject().Up()) * forward;
    // The call changes the sail, hence the cast. No frame runs before the checks, so no camera can
    // set another alpha in between.
    const_cast<ShipSailRenderer&>(sail).UpdateSailTransparency(view);
    EXPECT_NEAR(sail.Alpha(), look.alpha, 1e-4f);
    // At full alpha the very same material must be back, not an equal copy, while a faded sail
    // must use another one.
    EXPECT_EQ(renderer.SharedMaterial() == opaque, look.alpha == 1);
  }
}

}  // namespace
}  // namespace Qel
