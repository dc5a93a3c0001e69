// In a party, every client sees the same guardian fight: two bears against it, with calls forged
// by one who does not decide; and four, when the one who decides leaves in the middle of it and
// another comes back.
#include "drive/BossFighter.h"
#include "drive/Pilot.h"
#include "game/creatures/bosses/GuardianBoss.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

using State = GuardianBoss::GuardianBossState;

GuardianBoss& FindGuardian() {
  GuardianBoss* guardian = FindFirst<GuardianBoss>(Inactive::Include);
  if (!guardian) throw std::runtime_error("no guardian");
  return *guardian;
}

std::vector<int> MinionIds() {
  std::vector<int> ids;
  for (const EnemyBase* enemy : FindAll<EnemyBase>())
    if (enemy->GetObject().Name().starts_with("Guardian minion")) ids.push_back(enemy->View().Id());
  std::ranges::sort(ids);
  return ids;
}

/// Everyone comes in through the gate, each in a lane of their own, and is ready.
GuardianBoss& Gather(OnlineGame& me) {
  Pilot(me.driver).HearOut();
  me.driver.Place({76 + 2.5f * me.Index(), 0.2f, 100});
  me.Settle();
  GuardianBoss& guardian = FindGuardian();
  EXPECT_TRUE(guardian.HasPlayerEnteredBossRoom());
  return guardian;
}

void StartTheFight(OnlineGame& me, int waker) {
  if (me.Index() == waker) me.driver.Walk(75, 116);
  me.WaitUntil(
      "the fight", [] { return FindGuardian().GetState() == State::Moving; }, 15);
}

TEST(GuardianBossOnline, LongAgreesOnEveryClientAndHeedsOnlyItsDecider) {
  PlayOnline(2, "level_3", [](OnlineGame& me) {
    GuardianBoss& guardian = Gather(me);
    ASSERT_EQ(guardian.View().Controller(), &me.MemberOf(0));
    StartTheFight(me, 0);
    me.Settle();
    EXPECT_TRUE(guardian.IsBossFightActive());

    // Only the one who decides may say what it does.
    if (me.Index() == 1) {
      OnlineGame::Forge(guardian, "SpawnMinion", {Vec3{10, 0, 8}, 1500});
      OnlineGame::Forge(guardian, "RpcApplyBossDamaged", {1});
      OnlineGame::Forge(guardian, "RpcApplyStartGroundAttack", {});
    }
    me.Settle();
    EXPECT_EQ(guardian.GetHealth(), 3);
    EXPECT_TRUE(MinionIds().empty());
    EXPECT_NE(guardian.GetState(), State::Stunned);
    EXPECT_TRUE(guardian.GetTargetPlayer()) << "a target, whoever it is";

    BossFighter fighter(me.driver);
    fighter.FightDownTo(2);
    me.Settle();
    EXPECT_EQ(guardian.GetHealth(), 2);
    EXPECT_EQ(guardian.GetState(), State::Stunned);
    me.WaitUntil(
        "the minions", [] { return MinionIds().size() >= 2; }, 6);
    me.Settle();
    // Numbered by the one who decides, and the same on every client.
    const std::vector<int> ids = MinionIds();
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(ids[0], 1000);
    EXPECT_EQ(ids[1], 1001);
    EXPECT_EQ(guardian.GetNextMinionId(), ids.back() + 1);

    fighter.FightDownTo(0);
    me.WaitForTheKeyOf<GuardianBoss>(16);
  });
}

TEST(GuardianBossOnline, LongGoesOnWhenItsDeciderLeavesAndAnotherComesBack) {
  PlayOnline(4, "level_3", [](OnlineGame& me) {
    Gather(me);
    StartTheFight(me, 0);
    BossFighter fighter(me.driver);
    fighter.FightDownTo(2);
    me.Settle();
    EXPECT_EQ(FindGuardian().GetHealth(), 2);
    if (me.IsHost()) return me.Vanish();

    me.Settle();
    if (me.Index() == 3) {
      me.Drop();
      me.WaitForLoadOf("level_3");
      me.WaitUntil(
          "the fight", [] { return FindGuardian().IsBossFightActive(); }, 15);
      EXPECT_EQ(FindGuardian().GetHealth(), 2) << "where the others have it";
    }
    me.Settle();
    EXPECT_EQ(FindGuardian().GetHealth(), 2);
    EXPECT_FALSE(FindGuardian().IsInvulnerable() && FindGuardian().GetState() == State::Moving);

    fighter.FightDownTo(0);
    me.WaitForTheKeyOf<GuardianBoss>(16);
  });
}

}  // namespace
}  // namespace Qel
