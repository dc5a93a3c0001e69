// The rat of Titan Manor against one bear, in its cistern.
#include <cmath>

#include "drive/BossFighter.h"
#include "engine/audio/Audio.h"
#include "engine/net/Net.h"
#include "game/core/flow/GameManager.h"
#include "game/creatures/bosses/RatBoss.h"
#include "game/player/PlayerBearController.h"
#include "game/world/collectibles/CageKey.h"
#include "game/world/collectibles/KeysManager.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using State = RatBoss::RatBossState;

constexpr Vec3 SEWER{-60, -22, 6};          // short of the way in
constexpr Vec3 PIT_FLOOR{-50, -38, 55};     // where the rat sits
constexpr Vec3 OUT_OF_REACH{-50, -22, 96};  // the walkway's far edge, between two posts

struct RatBossFight : PlayTest {
  RatBossFight() {
    driver.StartIn("level_4");
    Play("listen");
    driver.Place(SEWER);
  }

  static PlayerBearController& Bear() { return Driver::Bear(); }
  static RatBoss& Rat() { return *FindFirst<RatBoss>(); }
  static Object& Sounds() { return *FindObject("Rat fight/Rat sounds"); }
  static const Object& Key() {
    for (const CageKey* key : FindAll<CageKey>(Inactive::Include))
      if (key->keyID == 24) return key->GetObject();
    throw std::runtime_error("no boss key");
  }
  /// As it would come from the controller, which in the offline room is ourselves.
  static MessageInfo FromController() { return {Net::LocalMember(), 0}; }
  static float Yaw() { return EulerAngles(Rat().GetObject().Rotation()).y; }

  void StartTheFight() {
    driver.Stick({0, 1});
    driver.WaitUntil(
        "the rat's room", [] { return Rat().HasPlayerEnteredBossRoom(); }, 3);
    driver.Stick({0, 0});
    driver.WaitUntil(
        "the rat to climb up", [] { return Rat().GetState() == State::IntroCutscene; }, 3);
    Play("listen");
    driver.WaitUntil(
        "the fight", [] { return Rat().IsBossFightActive(); }, 5);
  }
  void WaitFor(State state, float patience = 30) {
    driver.WaitUntil(
        "the rat's state",
        [&] {
          StandAside();
          return Rat().GetState() == state;
        },
        patience);
  }
  /// Wherever a frame of waiting would leave the bear, it is put back where nothing reaches it,
  /// and what hurt it there is forgotten.
  static void StandAside() {
    Bear().SetPosition(OUT_OF_REACH);
    Bear().SetMaxHealth();
  }
  /// Up again, past the screen that follows.
  static void Revive() {
    Bear().HandlePlayerRevive();
    QelBehaviour::game->EndReviveScreen();
  }
  void WaitAside(float seconds) {
    const float end = Time::Now() + seconds;
    driver.WaitUntil(
        "time to pass",
        [&] {
          StandAside();
          return Time::Now() >= end;
        },
        seconds + 1);
  }
};

// The first attack starts with the fight; a slam that misses goes back a step, so the attack before
// it comes again, and then the slam.
TEST_F(RatBossFight, BeginsWithAPawStompAndRepeatsTheAttackBeforeAMissedSlam) {
  StartTheFight();
  driver.Frames(2);
  EXPECT_EQ(Rat().GetState(), State::PawStomp);
  std::vector<State> seen;
  driver.WaitUntil(
      "five attacks",
      [&] {
        StandAside();
        const State state = Rat().GetState();
        if (state != State::Waiting && (seen.empty() || seen.back() != state))
          seen.push_back(state);
        return seen.size() == 6;
      },
      60);
  using enum RatBoss::RatBossState;
  EXPECT_EQ(seen, (std::vector<State>{PawStomp, TailSpin, HeadSlam, TailSpin, HeadSlam, TailSpin}));
}

// It can be hurt only in the second after its head lands, and a hit moves the cycle on.
TEST_F(RatBossFight, CanBeHitOnlyWhileItsHeadLiesOnTheWalkway) {
  StartTheFight();
  WaitFor(State::HeadSlam);
  const float start = Time::Now();
  WaitAside(0.5f);
  EXPECT_TRUE(Rat().IsHeadDamaging());
  EXPECT_EQ(Rat().GetHead().LocalScale(), VEC_ZERO) << "nothing to stand on while it hurts";
  Rat().RpcDamageBoss();
  EXPECT_EQ(Rat().GetHealth(), 3);

  WaitAside(start + 1.55f - Time::Now());
  EXPECT_FALSE(Rat().IsHeadDamaging());
  EXPECT_FALSE(Rat().IsInvulnerable());
  Rat().RpcDamageBoss();
  EXPECT_EQ(Rat().GetHealth(), 2);
  Rat().RpcDamageBoss();
  EXPECT_EQ(Rat().GetHealth(), 2) << "one hit a slam";

  WaitFor(State::Waiting, 2);
  EXPECT_TRUE(Rat().IsInvulnerable());
  EXPECT_EQ(Rat().GetHead().LocalScale(), VEC_ONE);
  EXPECT_EQ(Rat().GetNextAttack(), State::TailSpin) << "the slam at 2 was hit: on to 3";
}

// However far off, a bear is thrown back when the rat is hit.
TEST_F(RatBossFight, EveryHitThrowsTheBearBackWhereverItStands) {
  StartTheFight();
  StandAside();
  driver.Frames(2);
  const float height = Bear().GetPosition().y;
  Rat().RpcApplyBossDamaged(2, FromController());
  driver.Wait(0.2f);
  EXPECT_GT(Bear().GetPosition().y, height + 1);
  EXPECT_GT(Bear().GetPosition().z, OUT_OF_REACH.z) << "away from the rat";
}

// The spin and the paws' sway quicken as its health goes down: 260 - 20 and 30 - 5 degrees a
// second for each point left. The sway swings out to twice its speed and back, from where the
// paws come down.
TEST_F(RatBossFight, SpinsAndSwaysFasterAsItsHealthGoesDown) {
  const auto swayWidth = [&] {
    WaitFor(State::PawStomp);
    WaitAside(RatBoss::STOMP_WINDUP + 0.02f);
    const float before = Yaw();
    float widest = 0;
    driver.WaitUntil(
        "the sway to end",
        [&] {
          StandAside();
          widest = std::max(widest, std::abs(std::remainder(Yaw() - before, 360.0f)));
          return Rat().GetState() != State::PawStomp;
        },
        8);
    return widest;
  };
  const auto spinSpeed = [&] {
    driver.WaitUntil(
        "the spin",
        [] {
          StandAside();
          return Rat().IsRotating();
        },
        15);
    const float from = Yaw();
    WaitAside(0.5f);
    return std::remainder(Yaw() - from, 360.0f) * 2;
  };

  // Each slam is hit, so the cycle goes on: spin, slam; spin, stomp, stomp, slam; stomp, spin.
  StartTheFight();
  EXPECT_NEAR(spinSpeed(), 200, 6) << "at 3";
  WaitFor(State::HeadSlam);
  Rat().RpcApplyBossDamaged(2, FromController());
  EXPECT_NEAR(spinSpeed(), 220, 6) << "at 2";
  EXPECT_NEAR(swayWidth(), 40, 1.5f) << "at 2";
  WaitFor(State::HeadSlam);
  Rat().RpcApplyBossDamaged(1, FromController());
  EXPECT_NEAR(swayWidth(), 50, 1.5f) << "at 1";
  EXPECT_NEAR(spinSpeed(), 240, 6) << "at 1";
}

// Told of a slam at the start of its cycle, as a client that came in late may be, a missed slam
// goes back round to the end of the cycle. A value that names no attack does nothing.
TEST_F(RatBossFight, AMissedSlamAtTheStartOfItsCycleGoesBackToItsEnd) {
  StartTheFight();
  Rat().RpcCheckForAttackStart(static_cast<int>(State::HeadSlam), FromController());
  EXPECT_EQ(Rat().GetState(), State::HeadSlam);
  WaitFor(State::Waiting, 3);
  EXPECT_EQ(Rat().GetSequenceIndex(), 11);
  EXPECT_EQ(Rat().GetNextAttack(), State::HeadSlam);
  for (const State other : {State::Inactive, State::Waiting, State::DeathCutscene}) {
    Rat().RpcCheckForAttackStart(static_cast<int>(other), FromController());
    EXPECT_EQ(Rat().GetState(), State::Waiting);
  }
  Rat().RpcCheckForAttackStart(-1, FromController());
  EXPECT_EQ(Rat().GetState(), State::Waiting);
}

// A bear who falls in the middle of the spin must not leave its whirr on.
TEST_F(RatBossFight, PausingInTheSpinStopsItsWhirr) {
  StartTheFight();
  driver.WaitUntil(
      "the spin",
      [] {
        StandAside();
        return Rat().IsRotating();
      },
      15);
  driver.Frames(2);
  ASSERT_TRUE(Audio::IsPlaying("Boss_Rat_Spin", Sounds()));
  Bear().SetHealth(0);
  driver.Frames(2);
  EXPECT_TRUE(Rat().IsBossPaused());
  EXPECT_FALSE(Rat().IsRotating());
  EXPECT_FALSE(Audio::IsPlaying("Boss_Rat_Spin", Sounds()));
}

// With nobody alive it starts nothing, and it gives the bear 2 s once it is back.
TEST_F(RatBossFight, StartsNoAttackWhilePausedAndWaitsAfterTheResume) {
  StartTheFight();
  WaitFor(State::Waiting, 10);
  const int index = Rat().GetSequenceIndex();
  Bear().SetHealth(0);
  driver.Wait(5);  // past the moment when the next attack was due
  EXPECT_TRUE(Rat().IsBossPaused());
  EXPECT_EQ(Rat().GetState(), State::Waiting);
  EXPECT_EQ(Rat().GetSequenceIndex(), index);

  Revive();
  driver.Frames(2);
  ASSERT_FALSE(Rat().IsBossPaused());
  WaitAside(1.8f);
  EXPECT_EQ(Rat().GetState(), State::Waiting);
  WaitAside(0.4f);
  EXPECT_EQ(Rat().GetState(), State::TailSpin);
}

// Most bears fall in a slam. Paused there, early or late, the head neither hurts, nor stays thin,
// nor can be hit; back again, the rat slams anew.
TEST_F(RatBossFight, PausingInASlamLeavesTheHeadHarmlessWholeAndGuarded) {
  StartTheFight();
  for (const float into : {0.5f, 1.8f}) {
    SCOPED_TRACE(into);
    WaitFor(State::HeadSlam, 40);
    WaitAside(into);
    Bear().SetHealth(0);
    driver.Frames(2);
    ASSERT_TRUE(Rat().IsBossPaused());
    EXPECT_FALSE(Rat().IsHeadDamaging());
    EXPECT_EQ(Rat().GetHead().LocalScale(), VEC_ONE);
    EXPECT_TRUE(Rat().IsInvulnerable());
    driver.Wait(1);
    EXPECT_EQ(Rat().GetHead().LocalScale(), VEC_ONE);
    Revive();
    driver.Frames(2);
  }
}

TEST_F(RatBossFight, IsBeatenByThreePunchesOnItsHeadAndLeavesTheKeyInItsPit) {
  StartTheFight();
  BossFighter fighter(driver);
  fighter.FightDownTo(0);
  EXPECT_FALSE(Bear().IsPlayerDead());
  driver.WaitUntil(
      "the key", [] { return Key().IsActive(); }, 10);
  EXPECT_LT(Distance(Key().Position(), PIT_FLOOR + VEC_UP), 0.01f);
  EXPECT_FALSE(FindObject("Rat fight/Unseen wall")) << "the way down to it is open";
  fighter.TakeTheKey();
  EXPECT_FALSE(FindFirst<RatBoss>());
  driver.WaitUntil(
      "the key in hand", [] { return Bear().keysManager->HasKey(24); }, 3);
}

}  // namespace
}  // namespace Qel
