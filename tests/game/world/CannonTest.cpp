/*
 * Plays the cannon of test_level with simulated input: a bear steps in, waits for the barrel to
 * swing up, then aims and fires or climbs out. Order and waits matter, because an Attack pressed
 * too early leaves the bear sitting in the cannon. Three tests share a fixture with one local
 * game; the last runs two online games and compares what each of them sees.
 */
#include <fmt/format.h>

#include "engine/rig/VirtualCamera.h"
#include "engine/world/World.h"
#include "game/camera/CameraManager.h"
#include "game/player/PlayerBearController.h"
#include "game/world/mechanisms/Cannon.h"
#include "game/world/mechanisms/PressurePlate.h"
#include "support/game/GameTest.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

Cannon& TheCannon() { return FindObject("Cannon")->Require<Cannon>(); }

/// Steps in from behind it, which is its +z.
void WalkIn(Driver& driver) {
  const Object& cannon = TheCannon().GetObject();
  driver.Place(cannon.TransformPoint({0, 0.5f, 4}));
  driver.Wait(0.3f);
  // Both points are in the cannon's own space, so they hold however the level turns it. The stop
  // at 4 puts the bear outside first, which makes this second move an entry.
  driver.Place(cannon.TransformPoint({0, 0.5f, 1.7f}));
}

struct Cannons : PlayTest {
  Cannons() { driver.StartIn("test_level"); }
  static bool IsArcShown() { return FindObject("Cannon")->Child("Arc").IsActiveSelf(); }
};

TEST_F(Cannons, TheBearAimsWithinItsLimitsOnceReadyAndFliesAlongTheBarrel) {
  Cannon& cannon = TheCannon();
  WalkIn(driver);
  driver.Wait(0.2f);
  ASSERT_EQ(cannon.GetPlayerInCannon(), &Driver::Bear());
  EXPECT_FALSE(IsArcShown());
  driver.Press("Attack");  // the barrel is still swinging up
  driver.Wait(0.2f);
  EXPECT_EQ(cannon.GetPlayerInCannon(), &Driver::Bear());

  // With the two waits of 0.2 before it, this comes about 1.9 s after the bear stepped in.
  driver.Wait(1.5f);
  EXPECT_TRUE(cannon.CanFire());
  EXPECT_TRUE(IsArcShown());
  driver.Stick({1, 1});
  // Two seconds of full stick outlast the aim's travel, so it ends resting on its limits. A
  // positive stick y gives a negative aim y.
  driver.Wait(2);
  driver.Stick({0, 0});
  driver.Wait(0.5f);
  const Vec2 aim = cannon.GetAim();
  EXPECT_NEAR(aim.x, 10, 0.01f);
  EXPECT_NEAR(aim.y, -2, 0.01f);
  driver.Wait(0.5f);
  EXPECT_EQ(cannon.GetAim(), aim);

  // Read before the shot, so that the flight is compared with where the barrel pointed then. A dot
  // product of 0.95 allows about 18° between the two.
  const Vec3 barrelUp = FindObject("Cannon/Barrel")->Up();
  driver.Press("Attack");
  driver.Wait(0.1f);
  EXPECT_EQ(cannon.GetPlayerInCannon(), nullptr);
  EXPECT_FALSE(IsArcShown());
  const Vec3 velocity = Driver::Bear().GetCurrentVelocity();
  EXPECT_GT(Length(velocity), 30);
  EXPECT_GT(Dot(Normalized(velocity), barrelUp), 0.95f);
}

TEST_F(Cannons, AJumpClimbsOutAndTheBearMustWalkInAgain) {
  Cannon& cannon = TheCannon();
  WalkIn(driver);
  driver.Wait(1.8f);
  driver.Press("Jump");
  driver.Wait(2);
  EXPECT_EQ(cannon.GetPlayerInCannon(), nullptr);
  EXPECT_TRUE(Driver::Bear().IsActive());
  WalkIn(driver);
  driver.Wait(0.2f);
  EXPECT_EQ(cannon.GetPlayerInCannon(), &Driver::Bear());
}

// It steps in off a plate; once fired it lands far away, and the plate must have heard it go.
TEST_F(Cannons, AFiredBearReleasesThePlateItStoodOnAndPressesItWhenBack) {
  const Object& cannon = TheCannon().GetObject();
  const Vec3 onPlate = cannon.TransformPoint({0, 0.5f, 3});
  // Doubled braces are fmt's escape for single ones. The plate lies 1.3 behind the spot where the
  // bear enters the cannon.
  Load(fmt::format("- {{name: Step plate, use: mechanisms/pressure_plate, at: [{}, 0, {}]}}",
                   onPlate.x, onPlate.z));
  const auto& plate = FindObject("Step plate")->Require<PressurePlate>();
  driver.Place(onPlate);
  driver.Wait(0.5f);
  // Without this the later check that the plate let go would also pass for a plate never pressed.
  ASSERT_TRUE(plate.IsPlayerInTrigger(&Driver::Bear()));
  driver.Place(cannon.TransformPoint({0, 0.5f, 1.7f}));
  driver.Wait(0.2f);
  ASSERT_EQ(TheCannon().GetPlayerInCannon(), &Driver::Bear());
  driver.Wait(1.6f);
  driver.Press("Attack");
  driver.Wait(1);
  ASSERT_EQ(TheCannon().GetPlayerInCannon(), nullptr);
  EXPECT_FALSE(plate.IsPlayerInTrigger(&Driver::Bear()));
  driver.Place(onPlate);
  driver.Wait(0.5f);
  EXPECT_TRUE(plate.IsPlayerInTrigger(&Driver::Bear()));
}

TEST(SharedCannon, ARemoteBearsAimLeavesThisCameraAloneAndItsShotIsSeenByAll) {
  // Both games run this same body, and Index and IsHost pick who acts: bear 1 climbs in, aims and
  // fires.
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    const Object& camera = QelBehaviour::cameraManager->waitCamera->GetObject();
    if (me.IsHost()) me.driver.Place(TheCannon().GetObject().TransformPoint({6, 0.5f, 6}));
    me.Meet();
    const Quat before = camera.Rotation();
    if (me.Index() == 1) {
      WalkIn(me.driver);
      me.Wait(2);
      me.driver.Stick({1, -1});
      me.Wait(1);
      me.driver.Stick({0, 0});
    }
    me.Settle();
    me.Wait(0.5f);
    EXPECT_EQ(TheCannon().GetPlayerInCannon(), &me.BearOf(1));
    if (me.IsHost()) {
      EXPECT_EQ(camera.Rotation(), before);
    }
    me.Meet();
    if (me.Index() == 1) me.driver.Press("Attack");
    me.Wait(0.3f);
    me.Settle();
    EXPECT_EQ(TheCannon().GetPlayerInCannon(), nullptr);
    // At the 30 a second that the first test demands, 0.3 s of flight covers about 9.
    EXPECT_GT(Distance(me.BearOf(1).GetPosition(), TheCannon().GetObject().Position()), 8);
  });
}

}  // namespace
}  // namespace Qel
