// The old bosses of the playground, each woken by a bear that walks into its room and beaten by the
// bear's own plate steps and punches: the guardian under the slabs of its plates, the rat's head
// where it has landed, and the stunned yeti. Between blows the test brings boss and bear together,
// which a player does by waiting and running.
#include "engine/physics/Rigidbody.h"
#include "engine/world/Time.h"
#include "game/creatures/bosses/GuardianBossLegacy.h"
#include "game/creatures/bosses/RatBossLegacy.h"
#include "game/creatures/bosses/YetiBossLegacy.h"
#include "game/player/PlayerBearController.h"
#include "game/world/collectibles/CageKey.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

constexpr Vec3 COURT{-140, 0, -70};

struct OldBosses : PlayTest {
  OldBosses() { driver.StartIn("test_level"); }

  static PlayerBearController& Bear() { return Driver::Bear(); }
  template <class Boss>
  static Boss& Find() {
    Boss* boss = FindFirst<Boss>(Inactive::Include);
    if (!boss) throw std::runtime_error("no boss");
    return *boss;
  }
  static bool IsKeyOut(int id) {
    for (const CageKey* key : FindAll<CageKey>())
      if (key->keyID == id) return true;
    return false;
  }
  /// Walks from the lawn along a walkway into a room, until its boss wakes.
  void WalkInUntil(const std::vector<Vec2>& way, const std::function<bool()>& isAwake) {
    for (const Vec2& point : way) {
      driver.WaitUntil("the room",
                       [&] { return isAwake() || driver.SteerToward(point.x, point.y) < 0.5f; });
      if (isAwake()) break;
    }
    driver.Stick({0, 0});
  }
  /// Faces it and punches, as a player does who has run up to it.
  void PunchAt(Vec3 target, Vec3 from) {
    driver.Place(from);
    driver.Frames(2);
    driver.WaitUntil("the turn", [&] { return driver.SteerToward(target.x, target.z) < 100; });
    driver.Frames(15);
    driver.Stick({0, 0});
    driver.Press("Attack");
    driver.Wait(0.5f);
  }
};

// It is guarded until the fight starts and again while it reels, and open otherwise: with the guard
// never lifted, as it once was, no slab could ever hurt it.
TEST_F(OldBosses, LongTheGuardianRisesAndFallsToThreeSlabsFromItsPlate) {
  GuardianBossLegacy& guardian = Find<GuardianBossLegacy>();
  EXPECT_FALSE(guardian.HasPlayerEnteredRoom());
  driver.Place({-100, 0.5f, -70});
  driver.Wait(0.5f);
  WalkInUntil({{-125, -70}, {-130, -70}}, [&] { return guardian.HasPlayerEnteredRoom(); });
  EXPECT_GT(Bear().GetPosition().y, 10) << "it watches the guardian rise from above";
  driver.WaitUntil(
      "the fight", [&] { return guardian.IsBossFightActive(); }, 10);
  EXPECT_FALSE(guardian.IsInvulnerable());
  driver.Wait(1);

  // It swings at a bear within 14 where it stands, and throws off one within 6.3: the bear steps
  // on the plate while the guardian is short of the slab's spot, and the slab lands on its back.
  const Vec3 plate = COURT + Vec3{0, 0, 16.5f};
  const Vec3 shortOfTheSlab = COURT + Vec3{0, 0, 9};
  const Ref<GuardianBossLegacy> boss = &guardian;
  for (int hit = 1; hit <= 3; ++hit) {
    driver.WaitUntil(
        "its guard to drop", [&] { return !boss->IsInvulnerable(); }, 10);
    driver.Place(plate + Vec3{0, 0.5f, 2});
    driver.Wait(0.3f);
    boss->Get<Rigidbody>()->SetPosition(shortOfTheSlab);
    boss->GetObject().SetPosition(shortOfTheSlab);
    driver.WaitUntil(
        "the slab",
        [&] {
          driver.SteerToward(plate.x, plate.z);
          return !boss || boss->GetHealth() <= 3 - hit;
        },
        3);
    driver.Stick({0, 0});
    ASSERT_TRUE(!boss || boss->GetHealth() == 3 - hit) << "hit " << hit;
    if (hit < 3) {
      EXPECT_TRUE(boss->IsInvulnerable()) << "while it reels";
    }
  }
  driver.Wait(1.5f);
  EXPECT_FALSE(boss) << "gone";
  EXPECT_TRUE(IsKeyOut(2));
  EXPECT_TRUE(FindObject("Old court/Way on")) << "the bridge out";
}

TEST_F(OldBosses, LongTheRatFallsToAPunchOnItsHeadWhereItLandsAndRepeatsASlamThatMisses) {
  RatBossLegacy& rat = Find<RatBossLegacy>();
  driver.Place({-100, 0.5f, 10});
  driver.Wait(0.5f);
  WalkInUntil({{-116, 10}, {-127, 6.5f}}, [&] { return rat.HasPlayerEnteredRoom(); });
  driver.WaitUntil(
      "the fight", [&] { return rat.IsBossFightActive(); }, 10);

  const Ref<RatBossLegacy> boss = &rat;
  const Ref<Object> head = FindObject("Old ring/Rat boss/Rat/head/Solid");
  ASSERT_TRUE(head);
  // The first slam goes unpunished, and comes again with the sweep before it.
  driver.WaitUntil(
      "a slam", [&] { return boss->GetCurrentAttack() == 1; }, 40);
  const int slamIndex = boss->GetSequenceIndex();
  driver.WaitUntil(
      "its end", [&] { return boss->GetCurrentAttack() != 1; }, 10);
  EXPECT_EQ(boss->GetSequenceIndex(), slamIndex - 2);
  // Between slams the bear keeps out of reach on the walkway, where the slams are aimed.
  const Vec3 outOfReach{-110, 0.5f, 10};
  for (int hit = 1; hit <= 3; ++hit) {
    driver.Place(outOfReach);
    driver.WaitUntil(
        "a slam", [&] { return boss->GetCurrentAttack() == 1; }, 60);
    driver.WaitUntil(
        "the head down", [&] { return !boss->IsInvulnerable(); }, 3);
    driver.Wait(0.2f);
    const Vec3 at = head->Position();
    const Vec3 toward = Normalized(Horizontal(at - boss->GetObject().Position()));
    PunchAt(at, at + toward * 4.5f + Vec3{0, 1, 0});
    ASSERT_EQ(boss ? boss->GetHealth() : 0, 3 - hit) << "hit " << hit;
  }
  driver.Wait(4);
  EXPECT_TRUE(IsKeyOut(3));
  EXPECT_FALSE(FindObject("Old ring/Pit wall")) << "the way down to the key";
}

TEST_F(OldBosses, LongTheYetiFallsToAPunchInEachStunAndNoneBetween) {
  YetiBossLegacy& yeti = Find<YetiBossLegacy>();
  driver.Place({-100, 0.5f, 70});
  driver.Wait(0.5f);
  WalkInUntil({{-125, 70}, {-140, 64}}, [&] { return yeti.HasPlayerEnteredRoom(); });
  driver.WaitUntil(
      "the fight", [&] { return yeti.IsBossFightActive(); }, 10);

  const Ref<YetiBossLegacy> boss = &yeti;
  const Vec3 at = yeti.GetObject().Position();
  // Between stuns the bear waits on the lawn, out of reach of the waves and the snowballs.
  const Vec3 outOfReach{-95, 0.5f, 70};
  // A punch between stuns does nothing.
  driver.WaitUntil(
      "an attack", [&] { return boss->GetCurrentAttack() != 0; }, 5);
  PunchAt(at + Vec3{0, 2, 0}, at + Vec3{0, 1, 2.6f});
  EXPECT_EQ(boss->GetHealth(), 3);
  for (int hit = 1; hit <= 3; ++hit) {
    driver.Place(outOfReach);
    driver.WaitUntil(
        "a stun", [&] { return boss->GetCurrentAttack() == 0 && !boss->IsInvulnerable(); }, 120);
    PunchAt(at + Vec3{0, 2, 0}, at + Vec3{0, 1, 2.6f});
    ASSERT_EQ(boss ? boss->GetHealth() : 0, 3 - hit) << "hit " << hit;
    if (hit < 3) {
      EXPECT_EQ(boss->GetNextStun(), 5 + 3 * hit);
    }
  }
  driver.Wait(1);
  EXPECT_TRUE(IsKeyOut(4));
}

}  // namespace
}  // namespace Qel
