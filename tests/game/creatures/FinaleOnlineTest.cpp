// The end of the hive in a party: each client fights a caterpillar and a purple bear of its own,
// and the whole party goes on to the credits, whoever leaves or comes back on the way.
#include "drive/Pilot.h"
#include "game/core/save/SaveGame.h"
#include "game/creatures/bosses/CaterpillarAI.h"
#include "game/creatures/bosses/PurpleBearBoss.h"
#include "game/creatures/bosses/PurpleBearProjectile.h"
#include "game/levels/CreditsManager.h"
#include "game/levels/hive/HiveManager.h"
#include "game/player/ride/PlayerZavoriController.h"
#include "game/world/triggers/PlayerTrigger.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

using State = PurpleBearBoss::FightState;

/// Three hits, one after each rest, on this client's own caterpillar.
void BeatTheCaterpillar(OnlineGame& me) {
  CaterpillarAI* caterpillar = CaterpillarAI::Instance();
  ASSERT_TRUE(caterpillar) << "every client has one of its own";
  caterpillar->GetObject().SetActive(true);
  for (int hit = 0; hit < 3; ++hit) {
    me.WaitUntil(
        "its rest to end", [] { return CaterpillarAI::Instance()->CanBeDamaged(); }, 3);
    CaterpillarAI::Instance()->Damage(CaterpillarAI::Instance()->GetObject().Position());
  }
  me.WaitUntil(
      "its end", [] { return !CaterpillarAI::Instance(); }, 5);
}

PurpleBearProjectile* Ball() {
  for (PurpleBearProjectile* p : FindAll<PurpleBearProjectile>())
    if (p->CanBeThrownBack() && !p->IsDestroyed()) return p;
  return nullptr;
}

/// Into the arena as a reload would put the bear there, and through the fight by its rules: a
/// ball that hits, a fall, three more hits in its flight, a second fall.
void BeatThePurpleBear(OnlineGame& me) {
  FindObject("Boss gate")->Require<PlayerTrigger>().AddNewPlayer(Driver::Bear());
  me.Wait(0.5f);
  PurpleBearBoss* boss = PurpleBearBoss::Instance();
  ASSERT_TRUE(boss);
  ASSERT_EQ(boss->GetTarget(), HiveManager::Instance()->GetZavoriCharacter())
      << "each fights its own Zavori";
  const auto heal = [] { Driver::Bear().SetMaxHealth(); };
  me.WaitUntil(
      "a ball",
      [&] {
        heal();
        return Ball() != nullptr;
      },
      40);
  boss->HitByProjectile(*Ball());
  me.WaitUntil(
      "its walk",
      [&] {
        heal();
        return boss->GetState() == State::Walk;
      },
      3);
  boss->GetObject().SetPosition(boss->GetObject().Position() + Vec3(0, 50, 0));
  me.WaitUntil(
      "its flight", [&] { return boss->GetState() == State::Fly; }, 1);
  while (boss->GetHitCount() < 3) {
    me.WaitUntil(
        "a ball in its flight",
        [&] {
          heal();
          return Ball() != nullptr;
        },
        30);
    boss->HitByProjectile(*Ball());
  }
  me.WaitUntil(
      "its walk again",
      [&] {
        heal();
        return boss->GetState() == State::Walk;
      },
      3);
  boss->GetObject().SetPosition({0, 120, 0});
  me.WaitUntil(
      "its end", [] { return !PurpleBearBoss::Instance(); }, 2);
}

void ListenToTheEndingAndGoToTheCredits(OnlineGame& me) {
  me.WaitUntil(
      "the credits",
      [&] {
        me.driver.Press("Attack");
        return CreditsManager::instance != nullptr;
      },
      60);
}

TEST(FinaleOnline, LongTwoFightTheirOwnBossesAndBothEndInTheCredits) {
  PlayOnline(2, "hive", [](OnlineGame& me) {
    Pilot(me.driver).HearOut();
    BeatTheCaterpillar(me);
    me.Settle();
    BeatThePurpleBear(me);
    ListenToTheEndingAndGoToTheCredits(me);
    EXPECT_TRUE(QelBehaviour::gameSaveData().HasBeatenFinalBoss());
  });
}

TEST(FinaleOnline, LongFourGoOnWhenOneLeavesAndAnotherComesBack) {
  PlayOnline(4, "hive", [](OnlineGame& me) {
    Pilot(me.driver).HearOut();
    BeatTheCaterpillar(me);
    me.Settle();
    if (me.Index() == 2) return me.Vanish();
    if (me.Index() == 3) {
      me.Drop();
      me.WaitForLoadOf("hive");
      Pilot(me.driver).HearOut();
    } else {
      me.WaitForTheReturnOf(4);
    }
    me.Settle();
    BeatThePurpleBear(me);
    ListenToTheEndingAndGoToTheCredits(me);
  });
}

}  // namespace
}  // namespace Qel
