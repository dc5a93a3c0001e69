// The sand bears under Sandcomb's dune sea and the burrowers under its clay pan.
#include <algorithm>

#include "engine/world/Object.h"
#include "game/creatures/enemies/SandBearAI.h"
#include "game/creatures/enemies/UndergroundEnemy.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using State = EnemyBase::EnemyState;

// Each test loads level_3, picks the creature closest to a known spot, then places the bear in and
// out of its reach and checks how it reacts. The steps build on one another: each wait starts from
// the state the previous one left, so their order and lengths matter.
struct SandcombCreatures : PlayTest {
  SandcombCreatures() {
    driver.StartIn("level_3");
    Play("listen");
  }
  template <class T>
  static T& Nearest(Vec3 place) {
    // At least one T must be in the scene, because the result of the search is dereferenced
    // unchecked.
    const std::vector<T*> all = FindAll<T>();
    return **std::ranges::min_element(
        all, {}, [place](const T* one) { return SqrDistance(one->GetObject().Position(), place); });
  }
};

TEST_F(SandcombCreatures, ASandBearBurstsOutAtABearGathersSpeedAndDigsBackInWhenItGivesUp) {
  const Vec3 home{112, 4, -12};
  SandBearAI& sandBear = Nearest<SandBearAI>(home);
  const auto bodyShown = [&sandBear] { return sandBear.GetObject().Child(0).Child(0).IsActive(); };

  driver.Place({112, 5, 14});  // in its range to wake, out of sight of its nose
  driver.Wait(2);
  EXPECT_TRUE(sandBear.IsState(State::Roaming));
  EXPECT_TRUE(sandBear.IsBuried());
  EXPECT_FALSE(bodyShown());
  EXPECT_EQ(sandBear.speed, 0);

  // Measured from where the sand bear is now, not from home, so the gap holds wherever it has got
  // to.
  driver.Place(sandBear.GetPosition() + Vec3(0, 1, 6));
  driver.WaitUntil(
      "the burst", [&] { return sandBear.IsState(State::Aggro); }, 3);
  EXPECT_FALSE(sandBear.IsBuried());
  EXPECT_TRUE(bodyShown());
  EXPECT_EQ(sandBear.speed, 0) << "it shakes its head first";
  driver.Wait(0.7f);
  EXPECT_GT(sandBear.speed, 0);
  EXPECT_LT(sandBear.speed, 7);
  // 0.7 + 0.8 = 1.5 s after the burst, past the 1.25 s of gathering speed; the check at 0.7 s
  // falls inside it.
  driver.Wait(0.8f);
  EXPECT_EQ(sandBear.speed, 7) << "its full speed, 1.25 s after the burst";

  driver.Place({130, 5, 10});
  driver.WaitUntil(
      "it gives up", [&] { return !sandBear.IsState(State::Aggro); }, 10);
  driver.Wait(0.5f);
  EXPECT_TRUE(bodyShown()) << "it takes three quarters of a second to dig in";
  // 0.5 + 0.4 = 0.9 s, so the two checks lie on either side of the 0.75 s it takes to dig in.
  driver.Wait(0.4f);
  EXPECT_TRUE(sandBear.IsBuried());
  EXPECT_FALSE(bodyShown());
  EXPECT_EQ(sandBear.speed, 0);
}

TEST_F(SandcombCreatures, BurrowersHuntOnlyABearOnTheirPanAndGoHomeWhenItLeaves) {
  UndergroundEnemy& burrower = Nearest<UndergroundEnemy>({44, 0.3f, -24});
  const Vec3 start = burrower.GetObject().Position();

  driver.Place({50, 1, -40});  // beside the pan
  driver.Wait(1);
  EXPECT_FALSE(UndergroundEnemy::IsPlayerInArea());
  EXPECT_FALSE(burrower.IsMoving());
  EXPECT_EQ(burrower.GetObject().Position(), start);

  const Vec3 bear{54, 0.3f, -20};
  driver.Place(bear + VEC_UP);
  driver.Wait(0.6f);
  EXPECT_TRUE(UndergroundEnemy::IsPlayerInArea());
  EXPECT_TRUE(burrower.IsMoving());
  // Squared distances order as plain ones do: from {44, 0.3, -24} the start would be 100 + 16 =
  // 116 away, and any approach gives less.
  EXPECT_LT(SqrDistance(burrower.GetObject().Position(), bear), SqrDistance(start, bear));
  driver.WaitUntil(
      "a leap", [&] { return burrower.IsAttacking(); }, 6);

  // The bear leaves while the leap is under way, so half a second must both break off the attack
  // and bring the burrower back to exactly its start.
  driver.Place({50, 1, -40});
  driver.Wait(0.5f);
  EXPECT_FALSE(UndergroundEnemy::IsPlayerInArea());
  EXPECT_FALSE(burrower.IsMoving());
  EXPECT_FALSE(burrower.IsAttacking());
  EXPECT_EQ(burrower.GetObject().Position(), start);
}

}  // namespace
}  // namespace Qel
