/*
 * Checks four puzzle pieces, each in a scene of its own with just the objects it needs: fridge
 * doors, a sewer gate, a plane with levers and a mouse that guards a key. The tests run a few
 * frames so that the components can start, call them or move an object, then compare positions and
 * angles after a wait.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/world/Object.h"
#include "game/levels/missions/MissionManager.h"
#include "game/world/puzzles/FridgeDoors.h"
#include "game/world/puzzles/ManorPuzzles.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using ManorPuzzles = GameTest;

float YawOf(std::string_view path) { return EulerAngles(FindObject(path)->LocalRotation()).y; }

TEST_F(ManorPuzzles, FridgeDoorsOpenEasedAndSlowDownBeforeTheyTurnBack) {
  Load(R"(
- {name: Fridge, FridgeDoorAnimation: {mainDoor: Main, freezerDoor: Freezer}, children: [{name: Main}, {name: Freezer}]}
)");
  auto& fridge = At<FridgeDoorAnimation>("Fridge");
  Frames(1);
  fridge.OpenDoor(true);
  // Speeding up by 1 a second to at most 0.5: an eighth open after 0.5 s, three eighths after 1 s.
  Wait(1);
  EXPECT_NEAR(fridge.OpenFactor(), 0.375f, 0.03f);
  // The angles are checked against the factor actually reached, so that a frame more or less in
  // the wait does not matter.
  const float halfway = fridge.OpenFactor();
  // The eased turn at that factor: 3f² − 2f³ of the full angle.
  const float eased = halfway * halfway * (3 - 2 * halfway);
  // The doors open toward negative yaw. Taking it from 360 and wrapping gives the opening angle
  // whether the yaw reads -12.7 or 347.3. At a factor of 0.375 the eased share is about 0.316, so
  // 12.7 degrees here and 19 for the freezer.
  EXPECT_NEAR(std::fmod(360 - YawOf("Fridge/Main"), 360), 40 * eased, 0.5f);
  EXPECT_NEAR(std::fmod(360 - YawOf("Fridge/Freezer"), 360), 60 * eased, 0.5f);

  fridge.OpenDoor(false);
  Wait(0.3f);
  // At a speed of 0.5, losing 1 a second, the doors need half a second to stop, so 0.3 s after the
  // order they are still opening.
  EXPECT_GT(fridge.OpenFactor(), halfway) << "still opening while it slows";
  Wait(4);
  EXPECT_EQ(fridge.OpenFactor(), 0);
  EXPECT_NEAR(YawOf("Fridge/Main"), 0, 0.01f);
}

TEST_F(ManorPuzzles, TheSewerGateGoesAllTheWayAndTurnsBackFromWhereItIs) {
  Load("- {name: Gate, at: [0, -7, 0], SewerGate: {}}");
  auto& gate = At<SewerGate>("Gate");
  Frames(1);
  gate.TriggerGateAnim(true);
  EXPECT_TRUE(gate.IsMoving());
  Wait(1);
  EXPECT_NEAR(At("Gate").LocalPosition().y, -7 + 4, 0.1f);
  // The order comes before the gate has arrived. It moves at a steady 4 a second, so half a second
  // down from -3 leads to -5, with no jump to either end.
  gate.TriggerGateAnim(false);
  Wait(0.5f);
  EXPECT_NEAR(At("Gate").LocalPosition().y, -3 - 2, 0.1f);
  gate.TriggerGateAnim(true);
  Wait(2);
  EXPECT_FLOAT_EQ(At("Gate").LocalPosition().y, SewerGate::OPEN_POSITION_Y);
  EXPECT_FALSE(gate.IsMoving());
}

TEST_F(ManorPuzzles, ThePuzzlePlanesLeversMoveTheirPairsToTheirExactHeights) {
  Load(R"(
- name: Plane
  PuzzlePlane: {}
  children: [{name: "0"}, {name: "1"}, {name: "2"}, {name: "3"}, {name: "4"}, {name: "5"}]
)");
  auto& plane = At<PuzzlePlane>("Plane");
  const auto heights = [] {
    std::vector<float> all;
    for (int piece = 0; piece < 6; ++piece)
      all.push_back(FindObject("Plane")->Child(piece).LocalPosition().y);
    return all;
  };
  const float UP = PuzzlePlane::POSITION_Y_UP, DOWN = PuzzlePlane::POSITION_Y_DOWN;
  Wait(0.6f);
  // Compared without tolerance, so a finished move has to set the height itself and not merely
  // come close.
  EXPECT_EQ(heights(), (std::vector{DOWN, DOWN, DOWN, UP, UP, DOWN})) << "all three off at first";

  plane.PuzzleLever1(true);
  Wait(0.2f);
  plane.PuzzleLever3(true);
  Wait(0.55f);
  // Pieces 1, 2, 4 and 5 have changed places, two for each lever pulled; 0 and 3 stay as they
  // were.
  EXPECT_EQ(heights(), (std::vector{DOWN, UP, UP, UP, DOWN, UP}));

  MissionManager::currentMission = 4;
  plane.PuzzleLever2(true);
  Wait(0.6f);
  EXPECT_EQ(heights(), (std::vector{DOWN, UP, UP, UP, DOWN, UP})) << "a mission leaves them be";
}

TEST_F(ManorPuzzles, TheCapBroughtToTheMouseSwapsItsKeyForTheRealOne) {
  Load(R"(
- {name: Mouse, BoxCollider: {size: 2, isTrigger: true}, MouseKey: {bottleCap: Cap, handKey: Paw key, realKey: Real key}}
- {name: Paw key, at: [0, 1, 0]}
- {name: Real key, at: [0, -29, 0]}
- {name: Pebble, at: [0, 0, 0], Rigidbody: {isKinematic: true}, SphereCollider: 0.2}
- {name: Cap, at: [10, 0, 0], Rigidbody: {isKinematic: true}, children: [{name: Rim, SphereCollider: 0.3}]}
)");
  Frames(3);
  EXPECT_NEAR(At("Real key").Position().y, -29, 1e-4f) << "a pebble is no cap";
  // The cap's collider sits on its child Rim, so the mouse has to recognise the cap from a
  // collider that is not on the cap object itself.
  At("Cap").SetPosition(VEC_ZERO);
  Frames(3);
  EXPECT_EQ(FindObject("Paw key"), nullptr);
  EXPECT_EQ(FindObject("Mouse"), nullptr);
  EXPECT_NEAR(At("Real key").Position().y, 1, 1e-4f);
}

}  // namespace
}  // namespace Qel
