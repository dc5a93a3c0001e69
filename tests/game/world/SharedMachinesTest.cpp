/*
 * Runs the lever, ferry and board puzzles in online sessions and checks that the members agree on
 * them, also after one drops out, rejoins or loses its host. A member made silent misses the
 * changes, so what it shows after Drop and its return must come from the state it is given on
 * joining. Values that exist only in one member's scene are published as member properties, and
 * the others read them after a Settle.
 */
#include "engine/world/World.h"
#include "game/world/mechanisms/Lever.h"
#include "game/world/puzzles/SlidingPuzzle.h"
#include "game/world/puzzles/TicTacToe.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

Vec3 PlaceOf(std::string_view name) { return FindObject(name)->Position(); }

TEST(SharedMachines, AGuestsLeverOpensTheGateForAllEvenOneWhoWasAway) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    me.SetSilent(me.Index() == 2);
    me.Meet();
    if (me.Index() == 1) {
      me.driver.Place(PlaceOf("Gate lever") - VEC_FORWARD * 1.3f);
      me.Wait(0.3f);
      me.driver.Press("Attack");
      me.Wait(0.5f);
    }
    me.Meet();
    if (me.Index() == 2) {
      EXPECT_GT(PlaceOf("Portcullis/Bars").y, -1);  // it has heard nothing
      me.Drop();
      me.SetSilent(false);
    }
    // All three members wait here. The one that was away had its bars above -1 before it dropped,
    // so they can pass -4 only through what it learns on rejoining.
    me.WaitUntil("the bars to sink", [] { return PlaceOf("Portcullis/Bars").y < -4; });
  });
}

TEST(SharedMachines, AFerryAndItsRiderAreInOnePlaceForAll) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    if (me.Index() == 1) me.driver.Place(PlaceOf("Ferry") + VEC_UP * 1.2f);
    me.Wait(2);
    for (int look = 0; look < 5; ++look) {
      me.Meet();
      EXPECT_LT(Distance(me.BearOf(1).GetPosition(), PlaceOf("Ferry")), 1.5f);
      // A member can't look into another's scene, so each publishes the x of its own ferry, and
      // after the Settle both values can be compared.
      Net::LocalMember().SetProperties({{"ferry", PlaceOf("Ferry").x}});
      me.Settle();
      const auto ferryOf = [&](int index) {
        return *me.MemberOf(index).GetProperties().Get<float>("ferry");
      };
      EXPECT_NEAR(ferryOf(0), ferryOf(1), 0.7f);
    }
  });
}

TEST(SharedMachines, ThePuzzleKeepsAGuestsProgressWhenTheHostLeaves) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    const Object& floor = *FindObject("Sliding puzzle");
    // Takes a row in the puzzle's own frame and walks to it in the column at x = -3, then waits
    // for the tile to move. Rows -3, 0 and 3 are stepped on in that order.
    const auto stepOn = [&](float row) {
      const Vec3 place = floor.TransformPoint({-3, 0, row});
      me.driver.Walk(place.x, place.z);
      me.Wait(1);
    };
    if (!me.IsHost()) {
      me.driver.Place(floor.TransformPoint({-7, 0.5f, -3}));
      me.Wait(1);
      stepOn(-3);
    }
    me.Settle();
    EXPECT_EQ(floor.Require<SlidingPuzzle>().GetState().GetPiecesMap()[2], 0);
    // The host's run ends here. The guest alone takes the two remaining steps, and they complete
    // the puzzle only if the first one was kept.
    if (me.IsHost()) return me.Drop();
    me.Wait(2);
    stepOn(0);
    stepOn(3);
    EXPECT_TRUE(floor.Require<SlidingPuzzle>().GetState().IsComplete());
  });
}

TEST(SharedMachines, OneWhoRejoinsFindsThePuzzleMovedAndTheFerryWithItsRider) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    // Looked up anew at each use, because a member that drops gets a fresh copy of the scene and a
    // reference taken earlier would point into the old one.
    const auto floor = [] { return FindObject("Sliding puzzle"); };
    me.SetSilent(me.Index() == 2);
    me.Meet();
    if (me.Index() == 1) {
      me.driver.Place(floor()->TransformPoint({-7, 0.5f, -3}));
      me.Wait(1);
      const Vec3 tile = floor()->TransformPoint({-3, 0, -3});
      me.driver.Walk(tile.x, tile.z);
      me.Wait(1);
      me.driver.Place(PlaceOf("Ferry") + VEC_UP * 1.2f);
    }
    me.Meet();
    if (me.Index() == 2) {
      me.Drop();  // having heard none of it
      me.SetSilent(false);
    }
    me.Wait(8);  // back by then, in a fresh copy of the scene

    me.Settle();
    EXPECT_EQ(floor()->Require<SlidingPuzzle>().GetState().GetPiecesMap()[2], 0);
    // In the ferry's own frame the rider's place does not depend on where the ferry is, so x and z
    // within 2.2 of the centre mean aboard.
    const Vec3 aboard = FindObject("Ferry")->InverseTransformPoint(me.BearOf(1).GetPosition());
    EXPECT_LT(std::max(std::abs(aboard.x), std::abs(aboard.z)), 2.2f);
    Net::LocalMember().SetProperties({{"ferry", PlaceOf("Ferry").x}, {"rider", aboard.z}});
    me.Settle();
    const auto propertyOf = [&](int index, const char* name) {
      // A property that never arrived reads as -99, which fails the comparison instead of reading
      // an empty optional.
      return me.MemberOf(index).GetProperties().Get<float>(name).value_or(-99);
    };
    EXPECT_NEAR(propertyOf(2, "ferry"), propertyOf(0, "ferry"), 0.7f);
    EXPECT_NEAR(propertyOf(2, "rider"), propertyOf(1, "rider"), 0.5f);
  });
}

TEST(SharedMachines, BoardGamesIgnoreGuestsAndNonsense) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    auto& puzzle = *FindFirst<SlidingPuzzleNetworkController>();
    auto& noughts = *FindFirst<TicTacNetworkController>();
    const auto send = [&](std::vector<int> pieces, uint8_t move) {
      puzzle.Rpc(RpcTarget::Others, &SlidingPuzzleNetworkController::RpcApplyNewSlidingPuzzleState,
                 pieces);
      noughts.Rpc(RpcTarget::Others, &TicTacNetworkController::RPCMarkStomped, move);
    };
    const SlidingPuzzleState::Map before = FindFirst<SlidingPuzzle>()->GetState().GetPiecesMap();
    // A well-formed board and move, to be ignored because a guest sent them. The host's own
    // messages are malformed instead: three pieces with move 91, then a board holding 1 twice.
    if (me.Index() == 1) send({1, 2, 3, 4, 5, 6, 7, 8, 0}, 1);
    if (me.IsHost()) {
      send({1, 2, 3}, 91);
      send({1, 1, 3, 4, 5, 6, 7, 8, 0}, 3);
    }
    me.Settle();
    EXPECT_EQ(FindFirst<SlidingPuzzle>()->GetState().GetPiecesMap(), before);
    for (const TicTacMark* mark : FindAll<TicTacMark>())
      EXPECT_EQ(mark->GetState(), TicTacState::None);
  });
}

}  // namespace
}  // namespace Qel
