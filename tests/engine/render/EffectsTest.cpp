/*
 * Checks particle and trail effects by running a small loaded world for set times or frames, then
 * reading back particles, play state and quads.
 */
#include "engine/render/DrawList.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/effects/TrailRenderer.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

using Effects = WorldTest;

TEST_F(Effects, ParticlesComeByTimeAndByDistanceAndOutliveAStop) {
  Load("[{name: Dust, ParticleSystem: {rate: 10, rateOverDistance: 2, lifetime: 3, speed: 0}}]");
  auto& dust = At<ParticleSystem>("Dust");
  Wait(1.05f);
  EXPECT_EQ(dust.Particles().size(), 10);

  // With the timed rate at 0 only distance adds particles: 4 units at 2 per unit bring 10 to 18.
  dust.rate = 0;
  At("Dust").Move({4, 0, 0});
  Frames();
  EXPECT_EQ(dust.Particles().size(), 18);
  EXPECT_TRUE(Near(dust.Particles().front().position, VEC_ZERO));
  At("Dust").Move({100, 0, 0});
  Frames();
  EXPECT_EQ(dust.Particles().size(), 18) << "a leap leaves no streak";

  dust.Stop();
  EXPECT_TRUE(dust.IsPlaying());
  // Particles live 3 seconds, so 3.1 sees out the newest, and only then does playing end.
  Wait(3.1f);
  EXPECT_FALSE(dust.IsPlaying());
}

TEST_F(Effects, AOneShotBurstsWhereItWasPutAndGoesWithItsLastParticle) {
  Load(R"(
- name: Pop
  ParticleSystem: {burst: 5, loops: false, lifetime: 0.2, speed: 0, destroysWhenDone: true}
  children: [{ParticleSystem: {burst: 1, loops: false, lifetime: 1}}])");
  const Ref<ParticleSystem> pop = At<ParticleSystem>("Pop");
  At("Pop").SetPosition({3, 0, 0});
  Frames();
  ASSERT_EQ(pop->Particles().size(), 5);
  EXPECT_TRUE(Near(pop->Particles()[0].position, {3, 0, 0}));
  // At 0.8 the parent's own particles, which last 0.2, are gone, but the child's lasts 1 and keeps
  // the object; 1.2 in all outlasts both.
  Wait(0.8f);
  EXPECT_TRUE(pop);
  Wait(0.4f);
  EXPECT_FALSE(pop);
}

TEST_F(Effects, ATrailHasAGapWhereItWasOffAndFades) {
  Load("[{name: Paw, TrailRenderer: {lifetime: 1}}]");
  auto& trail = At<TrailRenderer>("Paw");
  const auto quads = [&] {
    DrawList list(View::Through(Mat4(1), {0, 0, -5}, NO_ROTATION, {}));
    trail.Draw(list);
    return list.Vertices().size() / 4;
  };
  for (const bool emits : {true, true, true, false, true, true}) {
    trail.SetEmitting(emits);
    At("Paw").Move(VEC_RIGHT);
    Frames();
  }
  // Three frames on give two quads and the two after the gap give one; a bridged gap would add to
  // them.
  EXPECT_EQ(quads(), 3);
  trail.SetEmitting(false);
  Wait(1.1f);
  EXPECT_EQ(quads(), 0);
}

}  // namespace
}  // namespace Qel
