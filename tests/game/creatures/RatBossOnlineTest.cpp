// In a party, every client sees the same rat fight: what the one who decides starts, when it drops
// out in the middle, when a member leaves and another comes back; and calls from anyone else.
#include "drive/BossFighter.h"
#include "drive/Pilot.h"
#include "game/creatures/bosses/RatBoss.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

using State = RatBoss::RatBossState;

RatBoss& FindRat() { return *Ref(FindFirst<RatBoss>()); }

/// Everyone comes into the mouth of the sewer, each a step apart, is carried onto the walkway and
/// hears the rat out.
RatBoss& Gather(OnlineGame& me) {
  Pilot(me.driver).HearOut();
  me.driver.Place({-61.5f + 1.0f * me.Index(), -22, 9});
  me.Settle();
  RatBoss& rat = FindRat();
  me.WaitUntil(
      "the rat's room", [&] { return rat.HasPlayerEnteredBossRoom(); }, 5);
  me.WaitUntil(
      "the fight",
      [&] {
        Pilot(me.driver).HearOut();
        return rat.IsBossFightActive();
      },
      20);
  return rat;
}

// Of three, a guest forges every call that only the decider may make; then the host, who decides,
// drops out after the first hit and the two others beat the rat.
TEST(RatBossOnline, LongIgnoresForgedCallsAndGoesOnWhenItsDeciderDrops) {
  PlayOnline(3, "level_4", [](OnlineGame& me) {
    RatBoss& rat = Gather(me);
    ASSERT_EQ(rat.View().Controller(), &me.MemberOf(0));
    me.WaitUntil(
        "the first stomp to end", [&] { return rat.GetState() == State::Waiting; }, 10);

    if (me.Index() == 1) {
      const NetValue self = NetValue::Of(Driver::Bear().Get<NetworkPlayerController>());
      OnlineGame::Forge(rat, "RpcApplyBossDead", {});
      OnlineGame::Forge(rat, "RpcApplyBossDamaged", {1});
      OnlineGame::Forge(rat, "RpcCheckForAttackStart", {static_cast<int>(State::HeadSlam)});
      OnlineGame::Forge(rat, "RpcApplyNewTargetPlayer", {self});
      OnlineGame::Forge(rat, "RpcApplyBossCutsceneStart", {});
    }
    const PlayerControllerBase* target = rat.GetTargetPlayer();
    me.Settle();
    EXPECT_EQ(rat.GetHealth(), 3);
    EXPECT_EQ(rat.GetState(), State::Waiting) << "no slam out of turn";
    EXPECT_EQ(rat.GetTargetPlayer(), target);

    BossFighter fighter(me.driver);
    fighter.FightDownTo(2);
    me.Settle();
    EXPECT_EQ(rat.GetHealth(), 2);
    if (me.IsHost()) return me.Vanish();

    fighter.FightDownTo(0);
    me.Settle();
    me.WaitForTheKeyOf<RatBoss>(24);
  });
}

// Two bears beat it together, each punching whenever a slam lands before it, and both find the key
// in the pit.
TEST(RatBossOnline, LongTwoBearsBeatItTogether) {
  PlayOnline(2, "level_4", [](OnlineGame& me) {
    RatBoss& rat = Gather(me);
    BossFighter fighter(me.driver);
    fighter.FightDownTo(0);
    me.Settle();
    EXPECT_EQ(rat.GetHealth(), 0);
    me.WaitForTheKeyOf<RatBoss>(24);
  });
}

// One who drops out while the rat is still having its say, and comes back, is told that it has
// climbed up: its game shows the rat too, and the fight waits for it and then begins for both.
TEST(RatBossOnline, LongOneWhoComesBackBeforeTheFightSeesTheRatUpAndIsWaitedFor) {
  PlayOnline(2, "level_4", [](OnlineGame& me) {
    Pilot(me.driver).HearOut();
    me.driver.Place({-61.5f + 1.0f * me.Index(), -22, 9});
    me.WaitUntil(
        "the rat to climb up", [] { return FindRat().GetState() == State::IntroCutscene; }, 10);
    me.Settle();
    if (me.Index() == 1) {
      me.Drop();
      me.WaitForLoadOf("level_4");
      me.WaitUntil(
          "the rat to climb up here too",
          [] { return FindFirst<RatBoss>() && FindRat().GetState() == State::IntroCutscene; }, 20);
      EXPECT_TRUE(FindRat().GetCharacterRoot().IsActive());
      me.WaitUntil(
          "the way down to the cistern", [] { return Driver::Bear().GetPosition().y < -20; }, 5);
    } else {
      me.WaitUntil(
          "the comeback", [] { return Net::CurrentRoom()->FindMember(2) != nullptr; }, 20);
      EXPECT_FALSE(FindRat().IsBossFightActive()) << "still listening to the rat";
    }
    me.Settle();
    me.WaitUntil(
        "the fight",
        [&] {
          Pilot(me.driver).HearOut();
          return FindRat().IsBossFightActive();
        },
        20);
  });
}

// Of four, the third leaves for good after the first hit and the fourth drops out and comes back:
// its game loads the level afresh, is carried in, and joins the fight as it stands.
TEST(RatBossOnline, LongGoesOnForFourWhenOneLeavesAndAnotherComesBack) {
  PlayOnline(4, "level_4", [](OnlineGame& me) {
    Gather(me);
    BossFighter fighter(me.driver);
    fighter.FightDownTo(2);
    me.Settle();
    if (me.Index() == 2) return me.Vanish();
    if (me.Index() == 3) {
      me.Drop();
      me.WaitForLoadOf("level_4");
      me.WaitUntil(
          "the fight", [] { return FindFirst<RatBoss>() && FindRat().IsBossFightActive(); }, 20);
      Pilot(me.driver).HearOut();
      EXPECT_TRUE(FindRat().GetCharacterRoot().IsActive()) << "the rat is there to see";
      EXPECT_LT(Driver::Bear().GetPosition().y, -20) << "down in the cistern";
    } else {
      me.WaitForTheReturnOf(4, [&] { fighter.Step(); });
    }
    me.Settle();
    EXPECT_EQ(FindRat().GetHealth(), 2);
    fighter.FightDownTo(0);
    me.WaitForTheKeyOf<RatBoss>(24);
  });
}

}  // namespace
}  // namespace Qel
