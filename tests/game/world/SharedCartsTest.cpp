// A mine cart carried onto the rail by one bear of a party, as every bear's game sees it.
#include "drive/Pilot.h"
#include "game/world/mines/GrabbableMinekart.h"
#include "game/world/puzzles/DoorPuzzle.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

TEST(SharedCarts, ACartThatAGuestLetsGoOnTheRailRollsThroughTheGateForAll) {
  PlayOnline(2, "level_3", [](OnlineGame& me) {
    const auto& cart =
        FindObject("Mines/Cart hall/Carts/Jigsaw cart")->Require<GrabbableMinekart>();
    const auto& gate = FindObject("Mines/Cart hall/Cart gate")->Require<DoorPuzzle>();
    Pilot(me.driver).HearOut();
    if (me.Index() == 1) {
      me.driver.Place({-141.8f, 2.5f, 106.5f});
      me.Wait(0.5f);
      me.driver.Walk(-141.8f, 104.6f);
      me.driver.Walk(-141.8f, 104.2f);
      me.driver.Press("Attack");
      me.Wait(0.3f);
      me.driver.Walk(-143.2f, 107.6f);
    }
    me.Settle();
    EXPECT_TRUE(cart.IsHeld());
    EXPECT_FALSE(cart.IsSnapped());
    if (me.Index() == 1) me.driver.Press("Attack");
    me.Wait(1);
    me.Settle();
    EXPECT_TRUE(cart.IsSnapped());
    EXPECT_FALSE(cart.IsHeld());
    me.Wait(5);
    me.Settle();
    EXPECT_TRUE(cart.IsSnapped());
    EXPECT_LT(cart.GetObject().Position().x, -155);  // through the gate, at the rail's end
    EXPECT_NEAR(cart.GetObject().Position().z, 106, 0.05f);
    EXPECT_EQ(gate.Progress(), 1);
  });
}

}  // namespace
}  // namespace Qel
