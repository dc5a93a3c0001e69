#include "engine/world/Object.h"
#include "game/creatures/enemies/CrocodileAI.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using State = EnemyBase::EnemyState;

// The crocodile of Titan Manor's bath, whose water's top is at 10.
struct Crocodile : PlayTest {
  Crocodile() {
    driver.StartIn("level_4");
    Play("listen");
  }
  static CrocodileAI& Croc() {
    return FindObject("Bathroom/Bath crocodile")->Require<CrocodileAI>();
  }
};

TEST_F(Crocodile, FloatsAtTheSurfaceAndHuntsOnlyABearInTheWater) {
  // On the rim, right beside it: it wakes, but sees no prey.
  const Vec3 croc = Croc().GetPosition();
  driver.Place({croc.x, 12.2f, -73});
  driver.Wait(4);
  EXPECT_FLOAT_EQ(Croc().WaterHeight(), 10);
  EXPECT_NEAR(Croc().GetPosition().y, 10, 0.3f) << "it floats up to the top";
  EXPECT_FALSE(Croc().IsDead()) << "water never harms it";
  EXPECT_FALSE(Croc().IsState(State::Aggro));

  // In the water, it gives chase, and dives toward a bear that dives.
  driver.Place(Croc().GetPosition() + Vec3(-4, -1.5f, 4));
  driver.WaitUntil(
      "the chase", [] { return Croc().IsState(State::Aggro); }, 3);
  driver.Wait(1.5f);
  EXPECT_LT(Croc().GetPosition().y, 9.5f);

  // Out again, on the rim: the chase is over.
  driver.Place({croc.x, 12.2f, -73});
  driver.WaitUntil(
      "the end of the chase", [] { return !Croc().IsState(State::Aggro); }, 8);
}

}  // namespace
}  // namespace Qel
