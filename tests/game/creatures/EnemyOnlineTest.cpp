// Everyone in a party sees the same enemy chase, die and return, whoever decides for it.
#include "engine/animation/Animator.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

using State = EnemyBase::EnemyState;

constexpr Vec3 AMBUSH{0, 0, 32};  // within sight of the enemy, which the spawn point is not

/// Player 1 walks into its sight, and so takes control of it.
EnemyBase& Provoke(OnlineGame& me, const std::string& kind) {
  me.Load("- {name: Subject, use: enemies/" + kind + ", at: [0, 1, 40], turn: 180}");
  auto& enemy = FindObject("Subject")->Require<EnemyBase>();
  enemy.respawnDelay = 1;
  me.Settle();
  EXPECT_TRUE(enemy.IsState(State::Roaming));
  if (me.Index() == 1) me.driver.Place(AMBUSH);
  me.WaitUntil("the chase", [&] { return enemy.IsState(State::Aggro); });
  me.WaitUntil("the handover", [&] { return enemy.View().Controller() == &me.MemberOf(1); });
  return enemy;
}

void Punch(OnlineGame& me, const EnemyBase& enemy) {
  me.driver.WaitUntil("a knockout", [&] {
    // Aiming ahead of it, or the two may circle each other for ever.
    const Vec3 aim = enemy.GetPosition() + enemy.GetCurrentVelocity() * 0.4f;
    if (me.driver.SteerToward(aim.x, aim.z) < 2) me.driver.Press("Attack");
    return !enemy.GetObject().Child("Attack Trigger").IsActive();
  });
  me.driver.Stick({0, 0});
}

void ExpectDeathAndReturn(OnlineGame& me, const EnemyBase& enemy) {
  me.WaitUntil("its end", [&] { return enemy.IsState(State::WaitingRespawn); });
  me.driver.Place({3 * me.Index(), 0, -25});
  me.WaitUntil("its return", [&] { return enemy.IsState(State::Inactive); });
  EXPECT_FALSE(enemy.IsDead());
}

TEST(EnemiesOnline, AGuestsKillAndTheReturnReachEveryone) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    const EnemyBase& rabbit = Provoke(me, "rabbit");
    if (me.Index() == 1) Punch(me, rabbit);
    ExpectDeathAndReturn(me, rabbit);
  });
}

TEST(EnemiesOnline, AShellSlidesOnAndEndsWhenItsDeciderDrops) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    const EnemyBase& turtle = Provoke(me, "turtle");
    if (me.Index() == 1) {
      Punch(me, turtle);
      return me.Vanish();
    }
    ExpectDeathAndReturn(me, turtle);
  });
}

TEST(EnemiesOnline, ABeeWhoseDeciderDropsInMidChargeFliesHomeAndCanBeBeaten) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    const EnemyBase& bee = Provoke(me, "bee");
    Animator& animator = bee.GetObject().Child("Model").Require<Animator>();
    me.WaitUntil("the charge", [&] { return animator.GetBool("charge"); });
    if (me.Index() == 1) return me.Vanish();

    me.WaitUntil("the end of the charge", [&] { return !animator.GetBool("charge"); });
    me.WaitUntil("home", [&] { return Distance(bee.GetPosition(), bee.GetSpawnPosition()) < 2; });
    if (me.Index() == 2) {
      me.driver.Place(AMBUSH);
      Punch(me, bee);
    }
    me.WaitUntil("its end", [&] { return bee.IsState(State::WaitingRespawn); });
  });
}

}  // namespace
}  // namespace Qel
