// The stone guardian of Sandcomb Desert against one bear, in its court.
#include "engine/audio/Audio.h"
#include "engine/net/Net.h"
#include "engine/net/NetView.h"
#include "engine/physics/Collider.h"
#include "game/creatures/bosses/GuardianBoss.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "game/player/PlayerBearController.h"
#include "game/world/collectibles/CageKey.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using State = GuardianBoss::GuardianBossState;

constexpr Vec3 COURT{80, 0, 125};
constexpr Vec3 INSIDE_THE_GATE{80, 0.2f, 100};
constexpr Vec2 BY_THE_TOMB{75, 116};

struct GuardianBossFight : PlayTest {
  GuardianBossFight() {
    driver.StartIn("level_3");
    Play("listen");
  }

  static PlayerBearController& Bear() { return Driver::Bear(); }
  static GuardianBoss& Guardian() {
    GuardianBoss* guardian = FindFirst<GuardianBoss>(Inactive::Include);
    if (!guardian) throw std::runtime_error("no guardian");
    return *guardian;
  }
  static const CageKey& Key() {
    for (const CageKey* key : FindAll<CageKey>(Inactive::Include))
      if (key->keyID == 16) return *key;
    throw std::runtime_error("no boss key");
  }
  static std::vector<EnemyBase*> Minions() {
    std::vector<EnemyBase*> minions;
    for (EnemyBase* enemy : FindAll<EnemyBase>())
      if (enemy->GetObject().Name().starts_with("Guardian minion")) minions.push_back(enemy);
    return minions;
  }
  /// As it would come from the controller, which in the offline room is ourselves.
  static MessageInfo FromController() { return {Net::LocalMember(), 0}; }

  /// Into the court, through what is said there, and up to the tomb, which wakes the guardian.
  void StartTheFight() {
    driver.Place(INSIDE_THE_GATE);
    driver.Wait(1);
    Play("listen");
    driver.Walk(BY_THE_TOMB.x, BY_THE_TOMB.y);
    driver.WaitUntil(
        "the fight", [] { return Guardian().GetState() == State::Moving; }, 10);
  }
  void WaitFor(State state, float timeout = 20) {
    driver.WaitUntil(
        "the guardian's state", [&] { return Guardian().GetState() == state; }, timeout);
  }
  /// Out of reach of a swing, but in the court.
  static void StandAway() { Bear().SetPosition(COURT + Vec3{20, 0.2f, 10}); }
  void Hit() {
    Guardian().RpcDamageBoss();
    driver.Frames(2);
  }
};

TEST_F(GuardianBossFight, StandsHiddenUntilTheTombIsApproachedAndThenRisesToFight) {
  EXPECT_FALSE(Guardian().GetCharacterRoot().IsActive());
  EXPECT_FALSE(Key().GetObject().IsActiveSelf());
  driver.Place(INSIDE_THE_GATE);
  driver.Wait(1);
  EXPECT_TRUE(Guardian().HasPlayerEnteredBossRoom());
  EXPECT_EQ(Guardian().GetState(), State::Inactive) << "it waits for the tomb";
  Play("listen");
  driver.Walk(BY_THE_TOMB.x, BY_THE_TOMB.y);
  EXPECT_EQ(Guardian().GetState(), State::IntroCutscene);
  EXPECT_TRUE(Guardian().GetCharacterRoot().IsActive());
  EXPECT_TRUE(Guardian().IsInvulnerable()) << "while it rises";
  WaitFor(State::Moving, 10);
  EXPECT_TRUE(Guardian().IsBossFightActive());
  EXPECT_FALSE(Guardian().IsInvulnerable());
  EXPECT_EQ(Guardian().GetTargetPlayer(), &Bear());
  EXPECT_TRUE(Audio::IsPlaying("Music_Boss", *FindObject("Music player")));
}

// Its walk and its attacks: it closes on the bear, swings when near enough, and the ground attack's
// wave follows the timetable.
TEST_F(GuardianBossFight, WalksAtTheBearAndSwingsAtItUpClose) {
  StartTheFight();
  StandAway();
  driver.Frames(2);
  const float start = Distance(Guardian().GetObject().Position(), Bear().GetMotorPosition());
  driver.Wait(4);
  EXPECT_LT(Distance(Guardian().GetObject().Position(), Bear().GetMotorPosition()), start - 6)
      << "it turns, and walks at 4 a second";
  WaitFor(State::NearAttack);
  EXPECT_LT(SqrLength(Bear().GetMotorPosition() - Guardian().GetCharacterRoot().Position()),
            GuardianBoss::NEAR_ATTACK_SQR_DISTANCE_THRESHOLD);
  WaitFor(State::Moving, 3);
  // The swing's end makes the ground attack due 2 s later, whatever the timetable says.
  EXPECT_NEAR(Guardian().GetNextGroundAttackTime() - Time::Now(), 2, 0.1f);
}

TEST_F(GuardianBossFight, AGroundAttackSendsAWaveThatSpreadsAndIsGone) {
  StartTheFight();
  StandAway();
  Guardian().RpcApplyStartGroundAttack(FromController());
  EXPECT_EQ(Guardian().GetState(), State::GroundAttack);
  driver.Wait(2.9f);
  EXPECT_FALSE(FindFirst<GuardianGroundAttack>()) << "3 s of wind-up";
  driver.Wait(0.2f);
  const GuardianGroundAttack* wave = FindFirst<GuardianGroundAttack>();
  ASSERT_TRUE(wave);
  const float radius = wave->GetRadius();
  driver.Wait(0.5f);
  EXPECT_NEAR(wave->GetRadius() - radius, 10, 0.5f) << "20 a second";
  WaitFor(State::Moving, 2);
  EXPECT_EQ(Guardian().GetSequenceIndex(), 1);
  driver.Wait(5);
  EXPECT_FALSE(FindFirst<GuardianGroundAttack>()) << "gone 5 s after it landed";
}

// Three hits: a stun of 3 s after each, then two minions, three after the second hit, numbered on
// from 1000, and the key where it fell.
TEST_F(GuardianBossFight, IsBeatenByThreeHitsCallsUpItsMinionsAndLeavesTheKey) {
  StartTheFight();
  Hit();
  EXPECT_EQ(Guardian().GetHealth(), 2);
  EXPECT_EQ(Guardian().GetState(), State::Stunned);
  EXPECT_FALSE(Guardian().GetGuardianCollider()->IsEnabled());
  Hit();
  EXPECT_EQ(Guardian().GetHealth(), 2) << "stunned, it cannot be hurt";
  StandAway();
  driver.Wait(2.9f);
  EXPECT_EQ(Guardian().GetState(), State::Stunned);
  driver.Wait(0.2f);
  EXPECT_EQ(Guardian().GetState(), State::Moving);
  EXPECT_TRUE(Guardian().GetGuardianCollider()->IsEnabled());
  EXPECT_FALSE(Guardian().IsInvulnerable());
  EXPECT_EQ(Minions().size(), 2u);
  EXPECT_EQ(Guardian().GetNextMinionId(), 1002);

  Hit();
  driver.Wait(3.1f);
  EXPECT_EQ(Minions().size(), 5u);
  EXPECT_EQ(Guardian().GetNextMinionId(), 1005);
  for (const EnemyBase* minion : Minions()) {
    EXPECT_GE(minion->View().Id(), 1000);
    EXPECT_EQ(minion->respawnDelay, 0);
  }

  Hit();
  EXPECT_EQ(Guardian().GetHealth(), 0);
  driver.WaitUntil(
      "the key", [] { return Key().GetObject().IsActive(); }, 3);
  EXPECT_FALSE(FindFirst<GuardianBoss>());
}

// A slab dropped on it hurts it like a blow.
TEST_F(GuardianBossFight, ASlabThatLandsOnItHurtsIt) {
  StartTheFight();
  Object& slab = *FindObject("Court/East button/Drop/Block");
  slab.SetParent(nullptr);
  slab.SetPosition(Guardian().GetObject().Position() + Vec3{0, 3, 0});
  driver.Frames(3);
  EXPECT_EQ(Guardian().GetHealth(), 2);
}

// A pause during the stun cancels its recovery: coming back, it is solid and open to blows again.
TEST_F(GuardianBossFight, AResumeAfterAPauseInTheStunLeavesItSolidAndVulnerable) {
  StartTheFight();
  Hit();
  driver.Wait(1);
  Bear().SetHealth(0);
  driver.Frames(2);
  ASSERT_TRUE(Guardian().IsBossPaused());
  EXPECT_EQ(Guardian().GetState(), State::Inactive);
  driver.Wait(4);
  Bear().HandlePlayerRevive();
  driver.Frames(2);
  EXPECT_FALSE(Guardian().IsBossPaused());
  EXPECT_EQ(Guardian().GetState(), State::Moving);
  EXPECT_TRUE(Guardian().GetGuardianCollider()->IsEnabled());
  EXPECT_FALSE(Guardian().IsInvulnerable());
  EXPECT_LT(Distance(Guardian().GetObject().Position(), Guardian().GetStartPosition()), 0.1f);
  Hit();
  EXPECT_EQ(Guardian().GetHealth(), 1);
}

// A minion's number is one that no view has; the guardian counts on from the highest it is told.
TEST_F(GuardianBossFight, RefusesAMinionNumberInUseAndCountsOnFromTheLastOneTold) {
  StartTheFight();
  const int taken = Guardian().View().Id();
  Guardian().RpcSpawnMinion({10, 0, 8}, taken, FromController());
  Guardian().RpcSpawnMinion({10, 0, 8}, 5000, FromController());
  driver.Frames(2);
  EXPECT_TRUE(Minions().empty());

  Guardian().RpcSpawnMinion({10, 0, 8}, 1400, FromController());
  driver.Frames(2);
  ASSERT_EQ(Minions().size(), 1u);
  EXPECT_EQ(Minions()[0]->View().Id(), 1400);
  EXPECT_EQ(Net::FindView(1400), &Minions()[0]->View());
  EXPECT_EQ(Guardian().GetNextMinionId(), 1401);
  Guardian().RpcSpawnMinion({-10, 0, 8}, 1400, FromController());
  driver.Frames(2);
  EXPECT_EQ(Minions().size(), 1u) << "the same number twice";
}

}  // namespace
}  // namespace Qel
