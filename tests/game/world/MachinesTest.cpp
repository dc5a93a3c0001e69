/*
 * Plays the test level's platforms, levers and puzzles through a simulated player and checks where
 * things stand after timed waits. The Machines fixture starts test_level before each of its tests,
 * and a Load inside a test adds a small scene beside it, whose objects are then found by name. The
 * tests of platform ids, tile cells and code wheels call the components directly instead of
 * pressing buttons.
 */
#include "engine/content/Scenes.h"
#include "engine/net/Net.h"
#include "engine/world/World.h"
#include "game/player/PlayerBearController.h"
#include "game/world/mechanisms/Lever.h"
#include "game/world/platforms/MovingPlatformManager.h"
#include "game/world/puzzles/EgyptianCode.h"
#include "game/world/puzzles/EgyptianWheel.h"
#include "game/world/puzzles/SlidingPuzzle.h"
#include "game/world/puzzles/TicTacToe.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using PlatformIds = GameTest;

TEST_F(PlatformIds, FollowTheSceneAndAnAdditiveOneComesAfter) {
  Load("[{MovingPlatformManager: {}}]");
  const MovingPlatformManager& manager = *MovingPlatformManager::Instance();
  EXPECT_EQ(manager.GetMovingPlatformById(3), nullptr);

  Load("[{name: more, MovingPlatformManager: {}}, {use: platforms/ferry, repeat: 2}]");
  // Ids start at 1, and an id out of range gets the platform at the nearer end: 0 gives the first,
  // 99 the last.
  EXPECT_EQ(manager.GetMovingPlatformById(0)->GetUniqueId(), 1);
  EXPECT_EQ(manager.GetMovingPlatformById(99)->GetUniqueId(), 2);
  // Unloading the added scene takes both ferries with it, so even id 1, valid a moment ago, finds
  // nothing in the first scene's manager.
  World::Get().UnloadScene(At("more").GetScene());
  EXPECT_EQ(manager.GetMovingPlatformById(1), nullptr);
}

struct Machines : PlayTest {
  Machines() { driver.StartIn("test_level"); }

  static Vec3 PlaceOf(std::string_view name) { return FindObject(name)->Position(); }
  // Drops the bear from 4 above the place and strikes in mid-air. One stomp takes 1.6 s in all,
  // which also runs down any timer on the board.
  void Stomp(Vec3 place) {
    driver.Place(place + VEC_UP * 4.0f);
    driver.Wait(0.1f);
    driver.Hold("Attack");
    driver.Wait(1.2f);
    driver.Release("Attack");
    driver.Wait(0.3f);
  }
};

TEST_F(Machines, TheJumpLampIsOutWhileJumpIsHeld) {
  driver.Hold("Jump");
  driver.Wait(0.1f);
  EXPECT_FALSE(FindObject("Jump lamp/Bulb"));
  driver.Release("Jump");
  driver.Wait(0.1f);
  EXPECT_TRUE(FindObject("Jump lamp/Bulb"));
}

TEST_F(Machines, EveryRideCarriesTheBear) {
  for (const char* ride : {"Ferry", "Lift", "Train"}) {
    driver.Place(PlaceOf(ride) + VEC_UP * 1.2f);
    driver.Wait(0.6f);
    const Vec3 start = Driver::Bear().GetPosition();
    // The bear's place in the ride's own space must stay the same while its place in the world
    // changes; together they show that it is carried and does not slide.
    const Vec3 onBoard = FindObject(ride)->InverseTransformPoint(start);
    driver.Wait(2);
    EXPECT_GT(Distance(Driver::Bear().GetPosition(), start), 1) << ride;
    EXPECT_TRUE(
        Near(FindObject(ride)->InverseTransformPoint(Driver::Bear().GetPosition()), onBoard, 0.1f))
        << ride;
  }
}

TEST_F(Machines, ALateFerryCatchesUpWithTheRoomAndKeepsItsLag) {
  driver.Wait(1.3f);
  // These ferries load 1.3 s after the room's own, so one that timed its trip from its own loading
  // would trail behind it.
  Load(R"(
- {name: late, use: platforms/ferry, at: [-54, 20, 40], with: {to: [-12, 0, 0]}}
- {name: opposite, use: platforms/ferry, at: [-54, 30, 40], with: {to: [-12, 0, 0], lag: 3.5}})");
  driver.Wait(0.5f);
  EXPECT_NEAR(PlaceOf("late").x, PlaceOf("Ferry").x, 0.7f);
  // Both run between x = -54 and -54 - 12 = -66. Half a cycle apart they mirror each other about
  // -60, so their places add up to -120: one at -57 means the other at -63.
  EXPECT_NEAR(PlaceOf("opposite").x + PlaceOf("late").x, -120, 0.1f);
}

TEST_F(Machines, ALeverOpensItsGateAndOneThatBeginsOnCanBeFlipped) {
  Load("[{name: on, use: mechanisms/lever, at: [0, 0, 1.6], Lever: {isOnByDefault: true}}]");
  const auto& beginsOn = FindObject("on")->Require<Lever>();
  driver.Wait(1);
  EXPECT_TRUE(beginsOn.IsOn());
  driver.Press("Attack");
  driver.Wait(1);
  EXPECT_FALSE(beginsOn.IsOn());

  driver.Place(PlaceOf("Gate lever") - VEC_FORWARD * 1.3f);
  driver.Wait(0.3f);
  driver.Press("Attack");
  driver.Wait(2);
  EXPECT_LT(PlaceOf("Portcullis/Bars").y, -4);
}

TEST_F(Machines, TheSlidingPuzzleIsSolvedOnFoot) {
  const Object& floor = *FindObject("Sliding puzzle");
  const auto walk = [&](float x, float z) {
    const Vec3 place = floor.TransformPoint({x, 0, z});
    driver.Walk(place.x, place.z);
  };
  driver.Place(floor.TransformPoint({-7, 0.5f, -3}));
  // Enters from x = -7, outside the grid, and stops on cells 2, 5 and 8, the column at x = -3.
  for (const float row : {-3.0f, 0.0f, 3.0f}) {
    walk(-3, row);
    driver.Wait(0.4f);
  }
  driver.Wait(1);
  EXPECT_TRUE(floor.Require<SlidingPuzzle>().GetState().IsComplete());
  EXPECT_TRUE(Near(PlaceOf("Prize"), floor.Position() + VEC_UP * 4.0f));
}

TEST_F(Machines, ASlidingTileIsReadAsOnTheCellOfItsRoundedPlace) {
  struct Case {
    Vec3 place;
    std::optional<int> cell;
  };
  // The cases fit a cell of 3 * (row + 1) + (1 - column), where row and column are z and x rounded
  // to whole numbers, then divided by 3 with the fraction dropped. So x = 4.4 becomes 4, then 1,
  // which is cell 3; x = 1.6 becomes 2, then 0, which is cell 4. A place that gives 2 or -2, such
  // as x = 6, is off the grid.
  const Case cases[] = {{{3, 0, -3}, 0},
                        {{-3, 0, 3}, 8},
                        {{4.4f, 0, 0}, 3},
                        {{1.6f, 0, 0}, 4},
                        {{2.5f, 0, 0}, 4},
                        {{3.5f, 0, 0.4f}, 3},
                        {{0, 0, 4.4f}, 7},
                        {{6, 0, 0}, std::nullopt},
                        {{0, 0, -6}, std::nullopt},
                        {{-6.5f, 0, 0}, std::nullopt}};
  Load("[{name: Crooked, use: puzzles/sliding, at: [0, 30, 0]}]");
  SlidingPuzzlePiece& tile = *FindObject("Crooked")->GetAllInChildren<SlidingPuzzlePiece>()[0];
  for (const Case& c : cases) {
    tile.GetObject().SetLocalPosition(c.place);
    EXPECT_EQ(tile.GetCell(), c.cell) << c.place.x << ", " << c.place.z;
  }

  // The puzzle refuses to begin with a tile where no cell is.
  tile.GetObject().SetLocalPosition({9, 0, -3});
  // The error has to be announced before the wait, because the puzzle begins in the frames that
  // the wait runs; until here no frame has passed since the load.
  ExpectError(fmt::format("tile {} lies off the grid", tile.pieceIndex));
  driver.Wait(0.1f);
}

TEST_F(Machines, ThreeStompsInARowWinAndTheBoardClears) {
  const auto state = [](const char* mark) {
    return FindObject(mark)->Require<TicTacMark>().GetState();
  };
  // The second stomp on Mark 1 finds it taken and does not use up a turn. Blue then gets 1, 2 and
  // 3, Red gets 4 and 5, and the last stomp, which would complete Red's row, comes after the win
  // and leaves Mark 6 empty.
  for (const char* mark : {"Mark 1", "Mark 1", "Mark 4", "Mark 2", "Mark 5", "Mark 3", "Mark 6"})
    Stomp(PlaceOf(mark));
  EXPECT_EQ(state("Mark 3"), TicTacState::Blue);
  EXPECT_EQ(state("Mark 5"), TicTacState::Red);
  EXPECT_EQ(state("Mark 6"), TicTacState::None);
  EXPECT_TRUE(FindObject("Stroke"));
  driver.Wait(5);
  EXPECT_EQ(state("Mark 3"), TicTacState::None);
}

TEST_F(Machines, HeldPlatesTurnTheCodeWheelsToTheirSolution) {
  Load(R"(
- name: lock
  EgyptianCode: {wheels: [small, big], solution: [2, 7], onValidateCode: {target: door, call: Destroy}}
  children: [{name: small, EgyptianWheel: .}, {name: big, EgyptianWheel: .}, {name: door}])");
  using enum EgyptianWheel::WheelDirection;
  auto &small = FindObject("small")->Require<EgyptianWheel>(),
       &big = FindObject("big")->Require<EgyptianWheel>();
  // No frame passes between these presses. small is let go before the long wait so that it rests
  // on 2, while big stays still with both plates down.
  small.OnButtonInputUpdated(Right, true);
  big.OnButtonInputUpdated(Left, true);
  big.OnButtonInputUpdated(Right, true);  // both plates: it stops
  driver.Wait(1.5f);
  small.OnButtonInputUpdated(Right, false);
  // Both wheels share one byte, the first in the low four bits and the second in the high four: 2
  // + 16 * 7 = 114.
  EXPECT_EQ(Net::CurrentRoom()->GetProperties().Get<uint8_t>("EgyptianCode"), 2 + 16 * 7);
  driver.Wait(4);
  EXPECT_FALSE(FindObject("lock/door"));
}

}  // namespace
}  // namespace Qel
