// In a party, every client sees the same turtle fight: when the one who decides drops out in the
// middle of it, when a member who is waited for leaves, and when every bear falls and one gets up.
#include "drive/Pilot.h"
#include "engine/net/NetClient.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/creatures/TurtleFight.h"
#include "game/world/collectibles/CageKey.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

using State = TurtleBoss::TurtleBossState;

/// Everyone comes into the crater, each at a spot of their own.
TurtleBoss& Gather(OnlineGame& me) {
  Pilot(me.driver).HearOut();
  me.driver.Place({-63 + 3.0f * me.Index(), 9, 74});
  me.driver.Walk(-63 + 3.0f * me.Index(), 86);
  me.Settle();
  TurtleBoss& turtle = FindTurtle();
  EXPECT_TRUE(turtle.HasPlayerEnteredBossRoom());
  return turtle;
}

void StartTheFight(OnlineGame& me, int waker) {
  if (me.Index() == waker) {
    WalkUpToTheTurtle(me.driver);
    WakeTheTurtle(me.driver);
  }
  me.WaitUntil(
      "the fight", [] { return FindTurtle().IsBossFightActive(); }, 10);
}

void ExpectTheKey(OnlineGame& me) {
  me.WaitUntil("the key", [] {
    for (const CageKey* key : FindAll<CageKey>())
      if (key->keyID == 0) return !FindFirst<TurtleBoss>();
    return false;
  });
}

/// Once its last calls have reached the relay; silent as well, or the game would rejoin at once.
void Vanish(OnlineGame& me) {
  me.Wait(0.3f);
  me.SetSilent(true);
  me.Drop();
}

bool IsWaitNoticeShown() { return FindObject("Party overlay/Boss wait"); }

void Forge(const TurtleBoss& turtle, const std::string& call, NetValues arguments) {
  NetClient::Get().Submit(
      Wire::Call{.viewId = turtle.View().Id(), .name = call, .arguments = std::move(arguments)});
}

TEST(TurtleBossOnline, LongAgreesOnEveryClientAndGoesOnWhenItsDeciderDrops) {
  PlayOnline(3, "level_1", [](OnlineGame& me) {
    TurtleBoss& turtle = Gather(me);
    ASSERT_EQ(turtle.View().Controller(), &me.MemberOf(0));
    StartTheFight(me, 1);

    // Only the one who decides may say what becomes of it.
    if (me.Index() == 2) {
      Forge(turtle, "RpcApplyBossDead", {});
      Forge(turtle, "RpcApplyBossDamaged", {1});
      Forge(turtle, "RpcApplyPauseStateUpdate", {true});
    }
    me.Settle();
    EXPECT_EQ(turtle.GetHealth(), 3);
    EXPECT_FALSE(turtle.IsBossPaused());

    BossFighter fighter(me.driver);
    fighter.FightDownTo(2);
    me.Settle();
    EXPECT_EQ(turtle.GetHealth(), 2);
    if (me.IsHost()) return Vanish(me);

    fighter.FightDownTo(0);
    me.Settle();
    EXPECT_EQ(turtle.GetHealth(), 0);
    ExpectTheKey(me);
  });
}

TEST(TurtleBossOnline, LongIsVisitedTogetherByAVoteAtItsDoor) {
  PlayOnline(2, "level_1", [](OnlineGame& me) {
    Pilot(me.driver).HearOut();
    const float lane = -61.5f + 3 * me.Index();
    me.driver.Place({lane, 9, 55});
    me.Settle();
    if (me.Index() == 0) me.driver.Walk(lane, 62);  // asks
    me.Settle();
    // The other agrees by following, and is carried in with the first.
    me.WaitUntil("the way in", [&] {
      if (Driver::Bear().GetPosition().z < 64)
        me.driver.SteerToward(lane, 64);
      else
        me.driver.Stick({0, 0});
      return Driver::Bear().GetPosition().z > 76;
    });
    me.WaitUntil(
        "the turtle", [] { return FindTurtle().HasPlayerEnteredBossRoom(); }, 5);
    EXPECT_TRUE(FindObject("Crater/Arena door"));
  });
}

TEST(TurtleBossOnline, LongStartsForThoseReadyWhenTheOneTheyWaitForLeaves) {
  PlayOnline(2, "level_1", [](OnlineGame& me) {
    TurtleBoss& turtle = Gather(me);
    if (me.Index() == 1) turtle.NotifyReadyToStart();
    me.Settle();
    EXPECT_FALSE(turtle.IsBossFightActive());
    if (me.Index() == 0) return Vanish(me);

    EXPECT_TRUE(CinematicManager::IsCinematicRunning()) << "the turtle's word to wait";
    ASSERT_EQ(BossBase::GetWaitedPlayersList().size(), 1u);
    EXPECT_TRUE(IsWaitNoticeShown());
    me.WaitUntil(
        "the fight", [&] { return turtle.IsBossFightActive(); }, 5);
    EXPECT_FALSE(CinematicManager::IsCinematicRunning());
    EXPECT_FALSE(IsWaitNoticeShown());
  });
}

TEST(TurtleBossOnline, LongRestsWhileEveryBearIsDownAndGoesOnWhenOneGetsUp) {
  PlayOnline(2, "level_1", [](OnlineGame& me) {
    TurtleBoss& turtle = Gather(me);
    StartTheFight(me, 0);
    me.WaitUntil("a charge", [&] { return turtle.GetState() == State::ShellCharge; });
    me.Settle();

    Driver::Bear().SetHealth(0);
    me.Settle();
    EXPECT_TRUE(turtle.IsBossPaused());
    EXPECT_EQ(turtle.GetState(), State::Inactive);

    if (me.Index() == 1) Driver::Bear().HandlePlayerRevive();
    me.Settle();
    EXPECT_FALSE(turtle.IsBossPaused());
    me.WaitUntil("a charge", [&] { return turtle.GetState() == State::ShellCharge; });

    BossFighter fighter(me.driver);
    fighter.FightDownTo(0);
    ExpectTheKey(me);
  });
}

}  // namespace
}  // namespace Qel
