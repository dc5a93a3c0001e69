// The queen's spiral climb, on a short spiral of its own: six cells and a camera that climbs in a
// few seconds.
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "game/creatures/bosses/BeeQueenFight.h"
#include "game/creatures/bosses/HiveFightCamera.h"
#include "game/player/PlayerBearController.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

// The foot of the shaft's central axis. Positions in the tests are written as offsets from it, so
// the first cell is at (0, 0, -10).
constexpr Vec3 AXIS{-150, 0, -230};

// Cells every 0.5 radians on radius 10, rising 1 each; the camera turns 3 radians in `duration`.
std::string ShortClimb(float duration) {
  // Doubled braces come out of fmt as single ones, leaving four places to fill: the three parts of
  // AXIS and the duration. A cell's point is (10 sin a, n, -10 cos a) with a = 0.5n, so cell 1
  // lies at (4.79, 1, -8.78).
  return fmt::format(R"(
- name: Shaft
  at: [{}, {}, {}]
  children:
    - name: Cells
      children:
        - {{use: hive/fight/climb_platform, name: "Cell {{n}}", repeat: {{points: [[0, 0, -10], [4.79, 1, -8.78], [8.41, 2, -5.40], [9.97, 3, -0.71], [9.09, 4, 4.16], [5.98, 5, 8.01]]}}}}
    - {{name: Player start, at: [0, 1, -10], turn: 90}}
    - name: Climb camera
      HiveFightCamera: {{beeQueen: Bee queen, playerStartPoint: Player start, radius: 20, length: 3, height: 5, duration: {}, cameraHeightOffset: 8, damageTriggerOffset: -6}}
      children: [{{name: Aim}}]
    - {{use: hive/fight/bee_queen, at: [0, 3, 0], BeeQueenFight: {{fightCameraController: Climb camera, platformsHolder: Cells}}}}
)",
                     AXIS.x, AXIS.y, AXIS.z, duration);
}

// Builds the shaft inside the test level and sets the bear just above the first cell, without
// starting the climb. At the default 30 seconds the camera turns 0.1 radians a second, slow enough
// to watch several attacks before the top.
struct BeeQueenClimb : PlayTest {
  explicit BeeQueenClimb(float duration = 30) {
    driver.StartIn("test_level");
    Load(ShortClimb(duration));
    driver.Place(AXIS + Vec3(0, 1.2f, -10));
    driver.Wait(0.3f);
  }
  // Both hide themselves while they wait.
  static HiveFightCamera& Camera() { return *FindFirst<HiveFightCamera>(Inactive::Include); }
  static BeeQueenFight& Queen() { return *FindFirst<BeeQueenFight>(Inactive::Include); }
  // Counts the holder's children, so a smashed cell counts as gone only once it has left the
  // holder.
  static int CellsLeft() { return FindObject("Shaft/Cells")->ChildCount(); }
  static PlayerBearController& Bear() { return Driver::Bear(); }
};

// Turns one radian a second, so a test can see the climb through to its end.
struct QuickClimb : BeeQueenClimb {
  QuickClimb() : BeeQueenClimb(3) {}
};

TEST_F(BeeQueenClimb, BothWaitOutOfSightUntilTheClimbStarts) {
  EXPECT_FALSE(Camera().GetObject().IsActive());
  EXPECT_FALSE(Queen().GetObject().IsActive());
  Camera().StartCircleAnimation();
  driver.Wait(0.1f);
  EXPECT_TRUE(Queen().IsActivated());
  EXPECT_TRUE(Near(Horizontal(Bear().GetPosition()), Horizontal(AXIS + Vec3(0, 0, -10)), 0.2f))
      << "put at its start";
}

// Smash, smash, laser: her cycle of three, and a smashed cell stays gone.
TEST_F(BeeQueenClimb, SmashesTwoCellsAndThenSweepsHerLaser) {
  Camera().StartCircleAnimation();
  bool laserBeforeThird = false;
  driver.WaitUntil(
      "two attacks",
      [&] {
        // Gathers over the whole wait, so a laser seen at any check before the second attack ends
        // is remembered.
        laserBeforeThird |= Queen().IsLaserOut();
        // Refilled at each check, since a bear that dies during the wait would cut the climb
        // short.
        Bear().SetMaxHealth();
        return Queen().GetAttackCount() == 2;
      },
      12);
  EXPECT_FALSE(laserBeforeThird);
  EXPECT_EQ(CellsLeft(), 4);
  driver.WaitUntil(
      "her laser", [] { return Queen().IsLaserOut(); }, 4);
  driver.WaitUntil(
      "the end of the sweep",
      [] {
        Bear().SetMaxHealth();
        return Queen().GetAttackCount() == 3;
      },
      6);
  EXPECT_FALSE(Queen().IsLaserOut());
  EXPECT_EQ(CellsLeft(), 4) << "her laser smashes nothing";
}

// Needs no climb in progress. Index 0 is the answer when cells exist but are too far away, so it
// does not by itself mean that the first cell is near.
TEST_F(BeeQueenClimb, AimsAtTheNearestCellAndAtTheFirstWhenNoneIsWithinReach) {
  const Object& cells = *FindObject("Shaft/Cells");
  EXPECT_EQ(Queen().FindNearestPlatformIndex(cells.Child(4).Position() + VEC_UP), 4);
  EXPECT_EQ(Queen().FindNearestPlatformIndex(AXIS + Vec3(0, 0, 1000)), 0);
}

TEST_F(BeeQueenClimb, ABearThatFallsBehindIsHurtAndPutBackAhead) {
  Camera().StartCircleAnimation();
  driver.Wait(2);
  const int health = Bear().GetHealth();
  driver.Place(AXIS + Vec3(0, -8, -10));
  driver.Wait(0.1f);
  EXPECT_EQ(Bear().GetHealth(), health - 1);
  // Cells stand 0 to 5 above the foot, so a bear put back ten above one starts at 10 or higher.
  // Asking for 5 leaves room for the short fall before the check.
  EXPECT_GT(Bear().GetPosition().y, AXIS.y + 5) << "ten above a cell";
}

// With every cell smashed there is nothing to dive on, and nowhere ahead to stand: the queen lets
// the attack go, and a fallen bear goes back to the start of the climb.
TEST_F(BeeQueenClimb, WithEveryCellGoneSheSkipsHerDiveAndAFallenBearGoesBackToTheStart) {
  // Removed at once and before the start, so neither the queen nor the camera ever finds a cell
  // during the climb.
  for (Object* cell : FindObject("Shaft/Cells")->Children()) DestroyImmediately(*cell);
  Camera().StartCircleAnimation();
  // The skipped dive still counts as an attack, which shows that her cycle moves on instead of
  // waiting for a target.
  driver.WaitUntil(
      "an attack", [] { return Queen().GetAttackCount() == 1; }, 8);
  EXPECT_EQ(Queen().GetNeareastPlatform(AXIS), nullptr);

  driver.Place(AXIS + Vec3(0, -8, -10));
  driver.Wait(0.1f);
  EXPECT_TRUE(Near(Horizontal(Bear().GetPosition()), Horizontal(AXIS + Vec3(0, 0, -10)), 0.5f));
}

TEST_F(QuickClimb, AtTheTopTheQueenGoesAndTheEndIsRaisedOnce) {
  int ends = 0;
  // Subscribed before the start so that no end can be missed. A count, rather than a flag, would
  // show an end raised twice.
  Camera().endAction.Subscribe(&Camera(), [&] { ++ends; });
  Camera().StartCircleAnimation();
  driver.WaitUntil(
      "the top",
      [] {
        Bear().SetMaxHealth();
        return !Camera().GetObject().IsActive();
      },
      8);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(Queen().GetObject().IsActive());
}

TEST_F(QuickClimb, ADeathOnTheWayRaisesNoEnd) {
  int ends = 0;
  Camera().endAction.Subscribe(&Camera(), [&] { ++ends; });
  Camera().StartCircleAnimation();
  driver.Wait(0.5f);
  Bear().SetHealth(0);
  // Half a second has gone of a 3 second climb, so 4 more run well past the moment when the end
  // would have been raised.
  driver.Wait(4);
  EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace Qel
