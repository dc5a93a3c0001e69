/*
 * Plays the giant zavori ride with simulated input and checks where mount and rider end up. The
 * first fixture sets the bear down on the giant in the test level, the second sends it through the
 * hive's ride door. Each test then works the stick and buttons, or moves the giant directly, lets
 * game time pass and reads position, health or trail state. Waits and tolerances belong together:
 * a changed speed or duration needs new numbers on both sides.
 */
#include "engine/render/effects/TrailRenderer.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/player/PlayerBearController.h"
#include "game/player/ride/PlayerZavoriController.h"
#include "game/player/travel/TeleportTrigger.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct GiantZavori : PlayTest {
  // Searching inactive objects too finds the giant whatever its state. The bear is placed right on
  // it, and the half second lets the mounting happen that the tests rely on.
  GiantZavori() {
    driver.StartIn("test_level");
    giant = FindFirst<PlayerZavoriController>(Inactive::Include);
    driver.Place(giant->GetPosition());
    driver.Wait(0.5f);
  }

  static PlayerBearController& Bear() { return Driver::Bear(); }

  Ref<PlayerZavoriController> giant;
};

TEST_F(GiantZavori, RunsAndDashesWithTheBearOnItsHead) {
  ASSERT_TRUE(giant->IsActive() && Bear().IsInVehicle());
  driver.Stick({0, 1});
  driver.Wait(1.2f);
  EXPECT_NEAR(giant->GetCurrentVelocity().z, 12, 0.3f);
  // The giant runs toward +z while its object's forward axis points to -z, so about -1 is the
  // right heading here.
  EXPECT_LT(giant->GetObject().Forward().z, -0.99f);
  EXPECT_LT(Distance(Bear().GetPosition(), giant->GetHeadPosition()), 1.2f);

  const float start = giant->GetPosition().z;
  driver.Hold("Jump");
  driver.Wait(0.52f);
  // Running alone would cover 12 * 0.52 = 6.2 units, so about 13.1 can only be reached by dashing.
  EXPECT_NEAR(giant->GetPosition().z - start, 13.1f, 0.7f);
}

TEST_F(GiantZavori, ItsFistsStreakOnlyWhileItSpins) {
  const auto& fist =
      giant->GetObject().Find("zavori/arm_r/Right fist trail")->Require<TrailRenderer>();
  EXPECT_FALSE(fist.IsEmitting());
  driver.Press("Attack");
  driver.Wait(0.2f);
  EXPECT_TRUE(fist.IsEmitting());
  // The second sample comes 0.8 seconds after the press, when the spin has to be over.
  driver.Wait(0.6f);
  EXPECT_FALSE(fist.IsEmitting());
}

TEST_F(GiantZavori, ThePadAtTheEndOfTheRideLetsTheBearDown) {
  driver.Stick({0, -1});
  driver.WaitUntil(
      "the dismount", [] { return !Bear().IsInVehicle(); }, 5);
  driver.Stick({0, 0});
  driver.Wait(0.5f);
  EXPECT_FALSE(giant->IsActive());
  EXPECT_TRUE(Bear().IsGrounded());
  EXPECT_LT(Distance(Bear().GetPosition(), FindObject("Dismount pad")->Position()), 6);
  EXPECT_TRUE(Bear().cosmeticsController->zavori->IsActive()) << "Zavori is back on its back";

  // A head of another height moves the seat.
  Bear().cosmeticsController->SetOutfit(
      {CosmeticWithLevelV2(CosmeticManagerV2::TryGetCosmeticByName("ZavoriFrog"))});
  // This walk has to mount the giant a second time, now with the new outfit on. Without that the
  // distance below would say nothing about the seat.
  driver.Walk(70, -70);
  driver.Wait(1);
  ASSERT_TRUE(Bear().IsInVehicle()) << driver.Status();
  EXPECT_LT(Distance(Bear().GetPosition(), giant->GetHeadPosition()), 1.2f);
}

TEST_F(GiantZavori, AHurtCostsTheRiderOneHeartUnlessItIsAttacking) {
  // The attack starts before the damage box exists, so the box meets a giant that is already
  // spinning.
  driver.Press("Attack");
  Load("- {tag: Damage, at: [70, 0, -70], BoxCollider: {size: 9, isTrigger: true}}");
  driver.Wait(0.4f);
  EXPECT_EQ(Bear().GetHealth(), 3);
  driver.Wait(1.7f);
  // The box still surrounds the giant after 2.1 seconds, yet one heart is gone, not several: the
  // hurts come spaced out.
  EXPECT_EQ(Bear().GetHealth(), 2);

  driver.WaitUntil(
      "the last heart", [] { return Bear().IsPlayerDead(); }, 8);
  EXPECT_FALSE(giant->IsActive() || Bear().IsInVehicle());
}

TEST_F(GiantZavori, AHolePutsItBackOnTheGroundItLeft) {
  // The box is 2 high around y = 99, so its top is at 100, and its edge is 4 units ahead of the
  // giant.
  Load("- {at: [0, 99, 0], Solid: {box: [8, 2, 8]}}");
  giant->SetPosition({0, 100.1f, 0});
  driver.Stick({0, 1});
  driver.WaitUntil(
      "the fall", [&] { return giant->GetPosition().y < 95; }, 5);
  driver.Stick({0, 0});
  // The handler is called directly, with the giant already below 95. A height above 98 therefore
  // means it was put back on the box, at the price of one heart.
  giant->OnZavoriFellInHole();
  EXPECT_GT(giant->GetMotorPosition().y, 98);
  EXPECT_EQ(Bear().GetHealth(), 2);
}

TEST_F(GiantZavori, WithSphericalGravityItStandsOnACeiling) {
  Load("- {at: [0, 201, 0], Solid: {box: [60, 2, 60]}}");
  // The source lies below the giant and the ceiling's underside is at 201 - 1 = 200, so spherical
  // gravity here pulls away from the source, and up ends as -y.
  giant->gravitySourcePosition = {0, 100, 0};
  giant->UseSphericalGravity(true);
  giant->SetPosition({0, 190, 0});
  driver.Wait(2);
  EXPECT_TRUE(giant->IsGrounded());
  EXPECT_NEAR(giant->GetPosition().y, 200, 0.1f);
  EXPECT_LT(giant->GetObject().Up().y, -0.99f);
}

// Running up the hive's sphere toward the honey pit with the stick held forward and no dash.
struct GiantZavoriInTheHive : PlayTest {
  GiantZavoriInTheHive() {
    driver.StartIn("hive");
    FindObject("Ride door")->Require<TeleportTrigger>().TeleportPlayer(Bear());
    driver.Wait(2);
    driver.Walk(0, 0);
    giant = FindFirst<PlayerZavoriController>(Inactive::Include);
  }
  static PlayerBearController& Bear() { return Driver::Bear(); }
  Ref<PlayerZavoriController> giant;
};

TEST_F(GiantZavoriInTheHive, AfterAFallIntoTheHoneyPitASecondOfRunningOnDoesNotFallAgain) {
  ASSERT_TRUE(giant->IsActive());
  driver.Stick({0, 1});
  // The lost heart marks the fall. The position is read only once the giant is grounded again,
  // since before that it is still being moved.
  driver.WaitUntil(
      "the fall", [] { return Bear().GetHealth() < 3; }, 6);
  driver.WaitUntil(
      "the ground", [&] { return giant->IsGrounded(); }, 1);
  const float backAt = giant->GetMotorPosition().z;
  EXPECT_LT(backAt, 14) << "well behind the pit's edge, at about 24";
  EXPECT_GT(backAt, 0) << "yet still on the way up";

  // The stick stays forward: a second later it is still running up the path, toward the pit.
  driver.Wait(1);
  EXPECT_TRUE(giant->IsGrounded());
  EXPECT_GT(giant->GetMotorPosition().z, backAt + 10);
  EXPECT_EQ(Bear().GetHealth(), 2);
}

}  // namespace
}  // namespace Qel
