// The yeti of Frost Hollow against one bear, in its basin.
#include "drive/BossFighter.h"
#include "engine/audio/Audio.h"
#include "engine/net/Net.h"
#include "game/creatures/bosses/YetiBoss.h"
#include "game/player/PlayerBearController.h"
#include "game/world/collectibles/CageKey.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using State = YetiBoss::YetiBossState;

constexpr Vec3 WAY_IN{50, -3, -50};  // beyond the bear gate, just short of the basin's floor

struct YetiBossFight : PlayTest {
  YetiBossFight() {
    driver.StartIn("level_2");
    Play("listen");
    driver.Place(WAY_IN);
  }

  static PlayerBearController& Bear() { return Driver::Bear(); }
  static YetiBoss& Yeti() { return *FindFirst<YetiBoss>(); }
  static Object& Sounds() { return *FindObject("Yeti fight/Yeti sounds"); }
  static const Object& Key() {
    for (const CageKey* key : FindAll<CageKey>(Inactive::Include))
      if (key->keyID == 8) return key->GetObject();
    throw std::runtime_error("no boss key");
  }
  /// As it would come from the controller, which in the offline room is ourselves.
  static MessageInfo FromController() { return {Net::LocalMember(), 0}; }

  void StartTheFight() {
    driver.Stick({0, -1});
    driver.WaitUntil(
        "the yeti's room", [] { return Yeti().HasPlayerEnteredBossRoom(); }, 3);
    driver.Stick({0, 0});
    Play("listen");
    driver.WaitUntil(
        "the fight", [] { return Yeti().IsBossFightActive(); }, 5);
  }
  void WaitFor(State state, float patience = 40) {
    driver.WaitUntil(
        "the yeti's state", [&] { return Yeti().GetState() == state; }, patience);
  }
  /// The bear stands out of the way, on the ramp, and what hurts it there is forgotten.
  static void StandAside() {
    Bear().SetPosition(WAY_IN + Vec3(0, 6, 6));
    Bear().SetMaxHealth();
  }
};

// Six attacks, a stun, three attacks, a stun: the cycle of twelve as it begins.
TEST_F(YetiBossFight, AttacksInItsCycleAndReelsEveryFewAttacks) {
  StartTheFight();
  std::vector<State> seen;
  driver.WaitUntil(
      "two stuns",
      [&] {
        StandAside();
        if (seen.empty() || seen.back() != Yeti().GetState()) seen.push_back(Yeti().GetState());
        return std::ranges::count(seen, State::Stunned) == 2;
      },
      80);
  using enum YetiBoss::YetiBossState;
  const std::vector<State> expected = {VerticalGroundHit,
                                       ThrowingSnowball,
                                       HorizontalGroundHit,
                                       VerticalGroundHit,
                                       ThrowingSnowball,
                                       VerticalGroundHit,
                                       Stunned,
                                       HorizontalGroundHit,
                                       ThrowingSnowball,
                                       HorizontalGroundHit,
                                       Stunned};
  EXPECT_EQ(seen, expected);
}

TEST_F(YetiBossFight, ItsWallSinksWhileItReelsAndItCanBeHitOnlyThen) {
  StartTheFight();
  StandAside();
  EXPECT_TRUE(Yeti().IsInvulnerable());
  WaitFor(State::Stunned);
  driver.Wait(1.5f);
  const Object& wall = *FindObject("Yeti fight/Yeti boss/Wall");
  EXPECT_NEAR(wall.Position().y, -7, 0.05f);
  EXPECT_FALSE(Yeti().IsInvulnerable());
  EXPECT_TRUE(Audio::IsPlaying("Boss_Yeti_Dizzy", Sounds()));

  Yeti().RpcApplyBossDamaged(2, FromController());
  driver.Frames(2);
  EXPECT_EQ(Yeti().GetNextStun(), 8) << "nine attacks before the next stun";
  EXPECT_FALSE(Audio::IsPlaying("Boss_Yeti_Dizzy", Sounds()));
  driver.Wait(2.5f);  // a second's rest after the hit, and the wall rises
  EXPECT_NEAR(wall.Position().y, -3, 0.05f);
}

TEST_F(YetiBossFight, WavesCrossTheFloorAndHurtABearInTheirWay) {
  StartTheFight();
  Bear().SetPosition({50, -3, -60});
  driver.WaitUntil(
      "the forward wave", [] { return Yeti().GetGroundAttacks()[0]; }, 5);
  const Object& wave = *Yeti().GetGroundAttacks()[0];
  const float start = wave.Position().z;
  driver.Wait(0.5f);
  EXPECT_NEAR(wave.Position().z - start, 8, 0.5f);
  driver.WaitUntil(
      "a wound", [] { return !Bear().IsFullHealth(); }, 3);
  WaitFor(State::HorizontalGroundHit);
  driver.WaitUntil(
      "the side waves", [] { return Yeti().GetGroundAttacks()[1]; }, 5);
  const Object& left = *Yeti().GetGroundAttacks()[1];
  const Object& right = *Yeti().GetGroundAttacks()[2];
  EXPECT_GT(left.Position().x, right.Position().x);
  const float apart = left.Position().x - right.Position().x;
  driver.Wait(0.5f);
  EXPECT_NEAR(left.Position().x - right.Position().x, apart - 16, 0.8f);
}

// Stopping its routines would leave the waves and the snowball in the basin, still harmful.
TEST_F(YetiBossFight, ItsDeathClearsAwayTheWavesAndTheSnowball) {
  StartTheFight();
  StandAside();
  driver.WaitUntil(
      "the forward wave", [] { return Yeti().GetGroundAttacks()[0]; }, 5);
  Yeti().RpcApplyBossDead(FromController());
  driver.Frames(2);
  EXPECT_FALSE(FindObject("Snow wave"));
  EXPECT_LT(Yeti().GetSnowball().Position().y, -9);
  driver.WaitUntil(
      "the key", [] { return Key().IsActive(); }, 10);
  EXPECT_FALSE(FindFirst<YetiBoss>());
}

// A stun cut short by a pause still stops its dizzy loop.
TEST_F(YetiBossFight, PausesWithItsLastBearAndSilencesItsDizziness) {
  StartTheFight();
  StandAside();
  WaitFor(State::Stunned);
  driver.Wait(1);
  ASSERT_TRUE(Audio::IsPlaying("Boss_Yeti_Dizzy", Sounds()));
  Bear().SetHealth(0);
  driver.Frames(2);
  EXPECT_TRUE(Yeti().IsBossPaused());
  EXPECT_FALSE(Audio::IsPlaying("Boss_Yeti_Dizzy", Sounds()));
  Bear().HandlePlayerRevive();
  driver.Frames(2);
  EXPECT_FALSE(Yeti().IsBossPaused());
}

// A throw at nobody, as when the bear picked has gone, is no throw; the cycle goes on.
TEST_F(YetiBossFight, AThrowAtNobodyIsNoThrow) {
  StartTheFight();
  StandAside();
  Yeti().RpcThrowSnowball(nullptr, FromController());
  driver.Wait(2);
  EXPECT_LT(Yeti().GetSnowball().Position().y, -9);
  const int index = Yeti().GetSequenceIndex();
  driver.WaitUntil(
      "the next attack", [&] { return Yeti().GetSequenceIndex() != index; }, 6);
}

TEST_F(YetiBossFight, IsBeatenByThreePunchesWhileItReelsAndLeavesTheKey) {
  StartTheFight();
  BossFighter fighter(driver);
  fighter.FightDownTo(0);
  driver.WaitUntil(
      "the key", [] { return Key().IsActive(); }, 10);
  EXPECT_FALSE(Bear().IsPlayerDead());
}

}  // namespace
}  // namespace Qel
