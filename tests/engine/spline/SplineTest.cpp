/*
 * Checks spline geometry and the follower that travels along it, against positions worked out by
 * hand.
 */
#include "engine/spline/Spline.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

using SplineTest = WorldTest;

TEST_F(SplineTest, ALoopIsSmoothAndFollowsItsObject) {
  Load("- {name: Ring, Spline: {closed: true, points: [[5,0,0], [0,0,5], [-5,0,0], [0,0,-5]]}}");
  const Spline& ring = At<Spline>("Ring");
  EXPECT_NEAR(ring.Length(), 10 * PI, 1);
  At("Ring").SetPosition({0, 3, 0});
  // Points are local to their object, so the ring now lies at height 3. The nearest spot is its
  // second point of four, a quarter of the way round.
  const SplineSample nearest = ring.Project({0, 9, 20});
  EXPECT_TRUE(Near(nearest.position, {0, 3, 5}));
  EXPECT_TRUE(Near(nearest.forward, {-1, 0, 0}, 0.01f));
  EXPECT_NEAR(nearest.fraction, 0.25f, 1e-3f);
  EXPECT_TRUE(Near(ring.Evaluate(1.25f).position, nearest.position));
}

TEST_F(SplineTest, AFollowerKeepsItsSpeedOverUnevenPointsAndTurnsBack) {
  Load(R"(
- {name: Path, Spline: [[0, 0, 0], [0, 0, 1], [0, 0, 10]]}
- {name: Walker, SplineFollower: {spline: Path, followSpeed: 4, wrap: PingPong}}
- {name: Empty, Spline: [], SplineFollower: .})");
  Wait(1);
  EXPECT_TRUE(Near(At("Walker").Position(), {0, 0, 4}, 0.01f));
  Wait(2);
  // After 3 seconds at speed 4 it has covered 12 on a path of 10, so it stands 2 back from the
  // end.
  EXPECT_TRUE(Near(At("Walker").Position(), {0, 0, 8}, 0.01f));
  EXPECT_TRUE(Near(At("Walker").Forward(), {0, 0, -1}));
  EXPECT_TRUE(Near(At("Empty").Position(), VEC_ZERO));
}

}  // namespace
}  // namespace Qel
