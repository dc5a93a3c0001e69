/*
 * Plays the bear through the physical objects of the test level: crates, blocks, plates, puzzles,
 * lids, water and a hopper. Each test puts the bear near an object, drives it with key presses and
 * walks as a player would, waits for the physics, and then reads positions or the state of the
 * object. The waits are part of the tests, since gates, wheels and pools change over time.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/world/World.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/player/PlayerBearController.h"
#include "game/world/mechanisms/PressurePlate.h"
#include "game/world/physics/GrabbableObject.h"
#include "game/world/physics/QelRigidbody.h"
#include "game/world/puzzles/SlidingPuzzle.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct Bodies : PlayTest {
  Bodies() { driver.StartIn("test_level"); }

  static Vec3 PlaceOf(std::string_view name) { return FindObject(name)->Position(); }
  /// Stands the bear `distance` short of it, facing it.
  void StandBefore(std::string_view name, float distance, Vec3 from = VEC_FORWARD,
                   float settle = 0.5f) {
    const Vec3 target = PlaceOf(name);
    // Steps back from the target against the direction of view, and starts half a unit up so that
    // the bear drops onto the ground instead of starting inside it.
    driver.Place(target - from * distance + VEC_UP * 0.5f);
    // Turns a direction into a heading: one along z gives 0 degrees and one along x gives 90.
    Driver::Bear().SetRotation(glm::degrees(std::atan2(from.x, from.z)));
    driver.Wait(settle);
  }
};

TEST_F(Bodies, ACrateIsPickedUpCarriedAndLocksIntoItsMat) {
  const auto& crate = FindObject("Crate")->Require<GrabbableObject>();
  StandBefore("Crate", 1.6f);
  driver.Press("Attack");
  driver.Wait(0.3f);
  ASSERT_TRUE(crate.IsGrabbedByPlayer());
  EXPECT_TRUE(Driver::Bear().IsGrabbingObject());

  const Vec3 mat = PlaceOf("Crate mat");
  // Stops short of the mat because the crate is carried in front of the bear. No key is pressed
  // after this, so it is the mat that takes the crate out of the bear's hands.
  driver.Walk(mat.x, mat.z - 1.2f);
  driver.Wait(2);
  EXPECT_FALSE(crate.IsGrabbedByPlayer());
  EXPECT_FALSE(Driver::Bear().IsGrabbingObject());
  EXPECT_LT(Distance(PlaceOf("Crate"), mat), 0.2f);
}

TEST_F(Bodies, AnAttackPutsTheCrateDownAndItIsTakenAgainOnTheWayBack) {
  const auto& crate = FindObject("Spare crate")->Require<GrabbableObject>();
  StandBefore("Spare crate", 1.6f);
  driver.Press("Attack");
  driver.Wait(0.2f);
  ASSERT_TRUE(crate.IsGrabbedByPlayer());
  driver.Press("Attack");
  driver.Wait(0.05f);
  EXPECT_FALSE(crate.IsGrabbedByPlayer());
  EXPECT_FALSE(Driver::Bear().IsGrabbingObject());

  // Moves away to 4 units and lets the bear settle there, so the crate is approached afresh before
  // it is grabbed a second time.
  StandBefore("Spare crate", 4);
  StandBefore("Spare crate", 1.6f);
  driver.Press("Attack");
  driver.Wait(0.2f);
  EXPECT_TRUE(crate.IsGrabbedByPlayer());
}

TEST_F(Bodies, ABlockIsPushedIntoItsSocketAndABallIsKicked) {
  // As a player does: from behind the block, toward the socket, a few times over.
  const Vec3 socket = PlaceOf("Block socket");
  for (int tries = 0; tries < 4 && Distance(PlaceOf("Pushed block"), socket) > 0.05f; ++tries) {
    // Worked out again on each try, because a push may leave the block a little off its line. The
    // bear then starts behind it as seen from the socket.
    const Vec3 toSocket = Normalized(socket - PlaceOf("Pushed block"));
    StandBefore("Pushed block", 1.6f, toSocket);
    // The bear stops as far from the socket as it stood from the block, so the block has covered
    // the remaining way by then.
    const Vec3 stop = socket - toSocket * 1.6f;
    driver.Walk(stop.x, stop.z);
    driver.Wait(0.3f);
  }
  EXPECT_LT(Distance(PlaceOf("Pushed block"), socket), 0.05f);

  const Vec3 ball = PlaceOf("Kick ball 1");
  // The bear stands on the side of smaller x and looks along x, which is why the kick is measured
  // as a gain in x.
  StandBefore("Kick ball 1", 1.4f, VEC_RIGHT);
  driver.Press("Attack");
  driver.Wait(1);
  EXPECT_GT(PlaceOf("Kick ball 1").x - ball.x, 3);
}

TEST_F(Bodies, APlateHoldsTheGateOpenOnlyWhileItIsStoodOn) {
  const Vec3 plate = PlaceOf("Gate plate");
  driver.Place(plate + VEC_UP * 0.5f);
  driver.Wait(2);
  // Open bars have sunk more than 4 units; closed ones are back near height 0. Stepping off has to
  // raise them again, so the plate does not latch.
  EXPECT_LT(PlaceOf("Plate gate/Bars").y, -4);
  driver.Walk(plate.x - 4, plate.z);
  driver.Wait(2);
  EXPECT_GT(PlaceOf("Plate gate/Bars").y, -0.1f);
}

TEST_F(Bodies, ARespawnOffThePlateReleasesItAndTheNextStepPressesItAgain) {
  const Vec3 plate = PlaceOf("Gate plate");
  auto& pressed = FindObject("Gate plate")->Require<PressurePlate>();
  Load("- {name: Spawn, at: [" + std::to_string(plate.x - 4) + ", 0, " + std::to_string(plate.z) +
       "]}");
  // The bear is taken away by its spawn point and does not walk off, so the plate has to notice
  // that it is gone. The second round shows that the plate can be pressed again after such a
  // release.
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time);
    driver.Place(plate + VEC_UP * 0.5f);
    driver.Wait(2);
    ASSERT_TRUE(pressed.IsActivated());
    EXPECT_LT(PlaceOf("Plate gate/Bars").y, -4);
    Driver::Bear().SetSpawnPoint(*FindObject("Spawn"));
    driver.Wait(2);
    EXPECT_FALSE(pressed.IsActivated());
    EXPECT_GT(PlaceOf("Plate gate/Bars").y, -0.1f);
  }
}

TEST_F(Bodies, PlatesTurnTheCodeLockToItsHint) {
  const auto standOn = [&](const char* plate, float seconds) {
    driver.Place(PlaceOf(plate) + VEC_UP * 0.5f);
    driver.Wait(seconds);
    // Leaves the plate before the next turn is due. A wheel moves at once and then each second, so
    // 1.5 seconds make two turns and 2.5 make three.
    driver.Place(PlaceOf(plate) + VEC_FORWARD * -3.0f + VEC_UP * 0.5f);
    driver.Wait(0.4f);
  };
  standOn("Left wheel plus", 1.5f);    // 0 at once, 1 after a second: 2
  standOn("Right wheel minus", 2.5f);  // 7, 6, 5
  driver.Wait(5);
  EXPECT_LT(PlaceOf("Lock gate/Bars").y, -4);
}

TEST_F(Bodies, TheResetPlatePutsTheTilesBackUntilThePuzzleIsSolved) {
  const Object& floor = *FindObject("Sliding puzzle");
  const auto& puzzle = floor.Require<SlidingPuzzle>();
  // Kept as a copy, so that it still holds the first layout after tiles have moved.
  const SlidingPuzzleState::Map start = puzzle.GetState().GetPiecesMap();
  // These points are given in the floor's own space, so the test holds wherever the puzzle stands.
  // Walking from x -7 to -3 carries the bear into a tile and pushes it; the check for a changed
  // layout makes sure the reset has something to undo.
  driver.Place(floor.TransformPoint({-7, 0.5f, -3}));
  driver.Wait(0.5f);
  const Vec3 tile = floor.TransformPoint({-3, 0, -3});
  driver.Walk(tile.x, tile.z);
  driver.Wait(1);
  ASSERT_NE(puzzle.GetState().GetPiecesMap(), start);
  driver.Place(PlaceOf("Puzzle reset") + VEC_UP * 0.5f);
  driver.Wait(1);
  EXPECT_EQ(puzzle.GetState().GetPiecesMap(), start);
}

TEST_F(Bodies, StompsBreakALidAndDriveAStumpDownOnce) {
  const auto stomp = [&](std::string_view name) {
    // The bear is dropped from 6 units up and attack is held while it is in the air, which makes
    // the stomp. The position is read anew for each call, since the stump is lower the second
    // time.
    driver.Place(PlaceOf(name) + VEC_UP * 6.0f);
    driver.Wait(0.1f);
    driver.Hold("Attack");
    driver.Wait(1.2f);
    driver.Release("Attack");
    driver.Wait(0.5f);
  };
  const Object& heart = FindObject("Heart lid")->Child("Under");
  EXPECT_FALSE(heart.IsActiveSelf());
  stomp("Heart lid");
  EXPECT_FALSE(FindObject("Heart lid/Lid"));
  EXPECT_TRUE(heart.IsActiveSelf());

  const float top = PlaceOf("Stump").y;
  stomp("Stump");
  stomp("Stump");
  // Two stomps lower the stump by one unit in total, so the second one has no effect.
  EXPECT_NEAR(PlaceOf("Stump").y, top - 1, 0.01f);
}

TEST_F(Bodies, APlateDressesTheBearUntilItLeavesTheCorner) {
  const CosmeticDataV2* helmet = CosmeticManagerV2::TryGetCosmeticByName("KnightHelmet");
  const BearCosmetics& cosmetics = *Driver::Bear().cosmeticsController;
  const Vec3 plate = PlaceOf("Knight plate");
  // Starts outside and walks in, then goes back to the same spot, so the helmet is seen both to
  // come and to go.
  driver.Place(plate + Vec3(0, 0.5f, 6));
  driver.Wait(0.3f);
  driver.Walk(plate.x, plate.z);
  driver.Wait(0.5f);
  EXPECT_TRUE(cosmetics.IsCosmeticEquipped(helmet));
  driver.Walk(plate.x, plate.z + 6);
  driver.Wait(0.5f);
  EXPECT_FALSE(cosmetics.IsCosmeticEquipped(helmet));
}

TEST_F(Bodies, ABallDroppedInThePoolFloatsAtItsSurfaceAndSlows) {
  const auto& ball = FindObject("Pool ball")->Require<QelRigidbody>();
  // Read before any time passes, while the ball is still dry, to have something to compare the
  // water's drag with.
  const float dryDrag = ball.Body().drag;
  driver.Wait(4);
  EXPECT_TRUE(ball.IsInWater());
  EXPECT_NEAR(ball.Body().Position().y, 4.7f, 0.6f);
  EXPECT_GT(ball.Body().drag, dryDrag);
}

TEST_F(Bodies, TheHopperPoursBallsUntilItsPoolIsFullAndThenReusesThem) {
  driver.Place(PlaceOf("Hopper plate") + VEC_UP * 0.5f);
  driver.Wait(2.2f);
  const Object& pool = *FindObject("Hopper");
  // Five balls after 2.2 seconds and seven after 5.2: at the first pace there would be more by
  // then, so seven is the limit of the pool.
  EXPECT_EQ(pool.ChildCount(), 5);
  driver.Wait(3);
  ASSERT_EQ(pool.ChildCount(), 7);
  const Object* oldest = &pool.Child(0);
  driver.Wait(0.5f);
  // The first child has become the last. The same object was taken from the front and poured
  // again, and the pool did not destroy it and create another.
  EXPECT_EQ(&pool.Child(6), oldest);
}

}  // namespace
}  // namespace Qel
