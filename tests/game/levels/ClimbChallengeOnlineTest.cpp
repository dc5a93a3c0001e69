// In a party the climb's button sends the whole room to the course, and each bear comes home by
// pulling its own lever at the top. The village's statue follows the host's save.

#include "engine/world/Object.h"
#include "game/core/save/SaveManager.h"
#include "game/levels/hub/ClimbChallengeController.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

constexpr Vec3 ON_THE_ISLAND{17, 0.5f, 44};
constexpr Vec2 AT_THE_BUTTON{20, 41.6f};
constexpr Vec3 START_SPOT{-80, 0.05f, -68};
constexpr Vec3 BY_THE_LEVER{-81.5f, 43, -41.5f};

bool IsStatueShown() { return FindObject("Climb Place/Golden statue"); }
bool HasWon() { return SaveManager::GetCurrentSave().IsClimbChallengeCompleted(); }

TEST(ClimbChallengeOnline, LongTheRoomGoesToTheCourseAndEachBearComesHomeByItsOwnLever) {
  PlayOnline(2, "hub", [](OnlineGame& me) {
    Driver& driver = me.driver;
    // Both on the climb's island, where its button waits for the whole party.
    driver.Place(ON_THE_ISLAND + Vec3{3.0f * me.Index(), 0, 0});
    me.Settle();
    me.Wait(1);
    if (!me.IsHost()) {
      driver.WaitUntil(
          "the button", [&] { return driver.SteerToward(AT_THE_BUTTON.x, AT_THE_BUTTON.y) < 0.3f; },
          5);
      driver.Stick({0, 0});
      driver.Press("Attack");
    }
    me.WaitUntil("the course", ClimbChallengeController::IsActive);
    me.Wait(2);
    EXPECT_LT(Distance(Driver::Bear().GetPosition(), START_SPOT), 1) << "player " << me.Index();
    me.Settle();
    EXPECT_LT(Distance(me.BearOf(1 - me.Index()).GetPosition(), START_SPOT), 2)
        << "the other bear is on the course too";

    // The guest pulls its lever first: it alone goes home, with the win in its own save.
    for (const int winner : {1, 0}) {
      if (me.Index() == winner) {
        driver.Place(BY_THE_LEVER);
        driver.Wait(0.5f);
        driver.Walk(-79.6f, -39.6f);
        driver.Press("Attack");
        me.WaitUntil("home", [] { return !ClimbChallengeController::IsActive(); });
        me.Wait(1);
      }
      me.Settle();
      if (winner == 1) {
        EXPECT_EQ(ClimbChallengeController::IsActive(), me.IsHost());
        EXPECT_EQ(HasWon(), !me.IsHost());
        EXPECT_FALSE(IsStatueShown()) << "the host has not won yet, player " << me.Index();
      }
    }
    EXPECT_FALSE(ClimbChallengeController::IsActive());
    EXPECT_TRUE(HasWon());
    me.WaitUntil("the statue", IsStatueShown);
  });
}

}  // namespace
}  // namespace Qel
