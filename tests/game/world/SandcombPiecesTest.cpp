// The sphinx's loose nose, the wooden lift and the maze under the pyramid.
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/world/World.h"
#include "game/camera/CameraManager.h"
#include "game/player/PlayerBearController.h"
#include "game/world/puzzles/SphinxNose.h"
#include "game/world/puzzles/TemplePath.h"
#include "game/world/puzzles/WoodenLift.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct SandcombPieces : GameTest {};

// The nose is authored 2 above the face, yet its local position reads zero once it has started, so
// the fall is measured from the face's height: 13 - 6 = 7, which is where both particle objects
// wait.
TEST_F(SandcombPieces, ALandingSinksTheNoseToItsDropOnceAndBurstsItThere) {
  Load(R"(
- name: Face
  at: [0, 13, 0]
  children:
    - {name: Nose, at: [0, 2, 0], BoxCollider: {size: 1}, SphinxNose: {fallDistance: -6, particles1: Dust, particles2: Rubble}}
- {name: Dust, at: [0, 7, 0], active: false, ParticleSystem: {burst: 5, playsOnEnable: false, loops: false}}
- {name: Rubble, at: [0, 7, 0], active: false, ParticleSystem: {burst: 5, playsOnEnable: false, loops: false}}
)");
  Frames();
  SphinxNose& nose = At("Face/Nose").Require<SphinxNose>();
  EXPECT_EQ(At("Face/Nose").LocalPosition(), VEC_ZERO) << "it starts at rest in its seat";

  nose.OnPlayerCollision();
  Frames();
  EXPECT_FALSE(At("Face/Nose").Require<Collider>().IsEnabled()) << "the lander drops through";
  Wait(2.5f);
  // Halfway down, 2.5 s at 1.2 a second is 3 of the 6 units. Had this call begun the fall again,
  // the nose would still be falling at the check after 5.1 s.
  nose.OnPlayerCollision();  // a second landing changes nothing
  EXPECT_NEAR(At("Face/Nose").LocalPosition().y, -3, 0.1f) << "down at 1.2 a second";
  EXPECT_FALSE(At("Dust").IsActive());

  // The whole drop takes 6 / 1.2 = 5 s, and 2.5 + 2.6 = 5.1 s goes just past it. By then the nose
  // is gone from the world and both bursts have been switched on.
  Wait(2.6f);
  EXPECT_FALSE(FindObject("Face/Nose"));
  for (const char* burst : {"Dust", "Rubble"}) {
    EXPECT_TRUE(At(burst).IsActive()) << burst;
    EXPECT_TRUE(At(burst).Require<ParticleSystem>().IsPlaying()) << burst;
  }
}

// The deck's height equals the clip's time for the first 5 s, so each height below also tells how
// far the clip has run. 2 s on, 3 s off and 2.5 s on bring it to 4.5, not 7.5.
TEST_F(SandcombPieces, TheLiftRunsWhileSwitchedOnAndIsHeardOnlyWhileItsClipSaysSo) {
  Load(R"(
- name: Lift
  WoodenLift: {animator: .}
  Animator:
    controller:
      ride:
        speed: speed
        clip:
          loop: 10
          Deck: {y: {linear: {0: 0, 5: 5, 10: 0}}}
          events: [[1, StartSoundLoopFromAnim], [4, StopSoundLoopFromAnim]]
  children: [{name: Deck}]
)");
  Frames();
  WoodenLift& lift = At("Lift").Require<WoodenLift>();
  Wait(1);
  EXPECT_EQ(At("Lift/Deck").LocalPosition().y, 0) << "it waits for its switch";

  lift.TriggerLift(true);
  Wait(2);
  EXPECT_NEAR(At("Lift/Deck").LocalPosition().y, 2, 0.1f);
  EXPECT_TRUE(lift.IsSoundLoopOn());

  lift.TriggerLift(false);
  Wait(3);
  EXPECT_NEAR(At("Lift/Deck").LocalPosition().y, 2, 0.1f) << "held where it was";
  EXPECT_TRUE(lift.IsSoundLoopOn()) << "the clip's mark stays for the rest of the trip";

  lift.TriggerLift(true);
  // From 2 the clip runs to 4.5, past the mark at 4 that ends the sound.
  Wait(2.5f);
  EXPECT_FALSE(lift.IsSoundLoopOn());
  EXPECT_NEAR(At("Lift/Deck").LocalPosition().y, 4.5f, 0.1f);
}

struct SandcombMaze : PlayTest {
  SandcombMaze() {
    driver.StartIn("level_3");
    Play("listen");
  }
};

// Down the shaft behind the pyramid's east door, onto the gold plate, and out by the west door.
TEST_F(SandcombMaze, IsSeenFromAboveByTorchlightAndItsPlateShowsEveryStoneOfThePath) {
  const Object& looks = Ref(FindObject("Labyrinth"))->Child("Maze looks");
  const auto eye = [] { return QelBehaviour::cameraManager->mainCamera->GetObject().Position(); };
  // Reads the stones afresh on each call, so that the same check can be made before and after the
  // plate is stepped on.
  const auto stones = [] {
    std::vector<float> alphas;
    for (const TemplePath* stone : FindAll<TemplePath>()) alphas.push_back(stone->Alpha());
    return alphas;
  };
  EXPECT_FALSE(looks.IsActive()) << "nothing of it is drawn from outside";

  driver.Place({24, 0, 127});
  driver.Wait(3);
  const Vec3 bear = Driver::Bear().GetPosition();
  EXPECT_NEAR(bear.y, -24, 0.05f) << "on the maze's floor at the shaft's foot";
  EXPECT_TRUE(looks.IsActive());
  EXPECT_FALSE(Light::CurrentSunlight());
  EXPECT_TRUE(Near(eye(), bear + Vec3(0, 15, 3), 0.1f));
  // An ASSERT, because the loop over the alphas would pass without checking anything if no stones
  // were found.
  ASSERT_EQ(stones().size(), 9u);
  for (float alpha : stones()) EXPECT_EQ(alpha, 0);

  driver.Place(Ref(FindObject("Maze plate"))->Position() + VEC_UP * 0.3f);
  driver.Wait(1);
  for (float alpha : stones()) EXPECT_NEAR(alpha, 1, 0.01f);

  driver.Place({-34, 0, 127});
  driver.Wait(1);
  EXPECT_FALSE(looks.IsActive());
  EXPECT_TRUE(Light::CurrentSunlight());
}

}  // namespace
}  // namespace Qel
