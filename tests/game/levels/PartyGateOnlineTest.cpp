// The climb's button sends the whole room, so in a party it waits under its dome until every bear
// stands on the climb's island: one bear alone there is held, and the two of them go together.

#include "engine/ui/Text.h"
#include "engine/world/Object.h"
#include "game/levels/hub/ClimbChallengeController.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

constexpr Vec3 ON_THE_WALKWAY{20, 0.5f, 50};
constexpr Vec3 ON_THE_ISLAND{17, 0.5f, 44};
constexpr Vec2 AT_THE_BUTTON{20, 41.6f};

bool IsDomeUp() { return FindObject("Climb Place/Party gate/Dome"); }

/// Walks at the button and punches, as a player would who wants to start.
void TryTheButton(Driver& driver) {
  for (int step = 0; step < 60; ++step) {
    driver.SteerToward(AT_THE_BUTTON.x, AT_THE_BUTTON.y);
    driver.Frames();
  }
  driver.Stick({0, 0});
  driver.Press("Attack");
  driver.Wait(0.5f);
}

TEST(PartyGateOnline, LongTheClimbsButtonWaitsForTheWholePartyOnItsIsland) {
  PlayOnline(2, "hub", [](OnlineGame& me) {
    me.Settle();
    EXPECT_TRUE(IsDomeUp()) << "nobody is on the island";

    // The guest alone: held under the dome, which says who is missing.
    if (!me.IsHost()) {
      me.driver.Place(ON_THE_ISLAND);
      me.driver.Wait(0.5f);
      TryTheButton(me.driver);
    }
    me.Settle();
    me.Wait(1);
    EXPECT_FALSE(ClimbChallengeController::IsActive()) << "player " << me.Index();
    EXPECT_TRUE(IsDomeUp());
    const Object* words = FindObject("Climb Place/Party gate/Sign/Words");
    ASSERT_TRUE(words);
    EXPECT_EQ(words->Require<Text>().GetText(), "1 more players to open");

    // Both of them: the dome goes, and the button sends the room.
    if (me.IsHost()) {
      me.driver.Place(ON_THE_WALKWAY);
      me.driver.Walk(ON_THE_ISLAND.x + 3, ON_THE_ISLAND.z);
    }
    me.Settle();
    me.Wait(1);
    EXPECT_FALSE(IsDomeUp()) << "player " << me.Index();
    if (!me.IsHost()) TryTheButton(me.driver);
    me.WaitUntil("the course", ClimbChallengeController::IsActive);
  });
}

}  // namespace
}  // namespace Qel
