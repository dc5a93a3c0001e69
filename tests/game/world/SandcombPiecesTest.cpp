// The sphinx's loose nose and the wooden lift of the desert.
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/world/puzzles/SphinxNose.h"
#include "game/world/puzzles/WoodenLift.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct SandcombPieces : GameTest {};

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
  nose.OnPlayerCollision();  // a second landing changes nothing
  EXPECT_NEAR(At("Face/Nose").LocalPosition().y, -3, 0.1f) << "down at 1.2 a second";
  EXPECT_FALSE(At("Dust").IsActive());

  Wait(2.6f);
  EXPECT_FALSE(FindObject("Face/Nose"));
  for (const char* burst : {"Dust", "Rubble"}) {
    EXPECT_TRUE(At(burst).IsActive()) << burst;
    EXPECT_TRUE(At(burst).Require<ParticleSystem>().IsPlaying()) << burst;
  }
}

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
  Wait(2.5f);
  EXPECT_FALSE(lift.IsSoundLoopOn());
  EXPECT_NEAR(At("Lift/Deck").LocalPosition().y, 4.5f, 0.1f);
}

}  // namespace
}  // namespace Qel
