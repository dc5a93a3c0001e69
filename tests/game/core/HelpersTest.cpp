/*
 * Exercises the helpers that gameplay code shares: byte packing, delayed calls, trajectories,
 * paths, scenery that follows or fades, and counted templates. Most tests load a few objects from
 * YAML text, let time pass and compare where things stand or which calls were made. The times
 * waited are chosen to fall between the moments at which something should change.
 */
#include "engine/base/Bounds.h"
#include "engine/render/Renderer.h"
#include "game/core/MaterialTypeManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/QELResourceLoader.h"
#include "game/core/scenery/BezierPath.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using namespace QELUtils;
using Helpers = GameTest;

TEST_F(Helpers, BytePackersMatchWhatPeersExpect) {
  EXPECT_EQ(NormalFloatToByte(0), 128);
  EXPECT_EQ(NormalFloatToByte(2), 255);
  // Zero sits at 128 and a step is 1/128, so the highest byte gives 127/128 = 0.9921875 and never
  // a full 1.
  EXPECT_EQ(ByteToNormalFloat(255), 0.9921875f);
  EXPECT_EQ(Float01ToByte(0.5f), 128);
  EXPECT_EQ(SignedAngleToByte(0), 127);
  EXPECT_EQ(ByteToSignedAngle(SignedAngleToByte(180)), 180);
  EXPECT_EQ(HexToInt('c'), 15);
  // A byte has bits 0 to 7; asking for bit 8 gives false even when all of them are set.
  EXPECT_FALSE(GetBit(uint8_t{255}, 8));
}

TEST_F(Helpers, DelayedCallsNeedAnActiveCallerUnlessTheyAreDueAtOnce) {
  Load("[{name: on, BezierPath: {}}, {name: off, active: false, BezierPath: {}}]");
  Component &on = At<BezierPath>("on"), &off = At<BezierPath>("off");
  std::string calls;
  Invoke(off, 0, [&] { calls += "now "; });
  Invoke(off, 0.1f, [&] { calls += "dropped "; });
  Invoke(on, 0.1f, [&] { calls += "scaled "; });
  Invoke(
      on, 0.2f, [&] { calls += "real "; }, false);
  InvokeAfterPhysicsUpdates(on, 2, [&] { calls += "steps "; });
  RoutineHandle cancelled = InvokeAfterFrames(on, 1, [&] { calls += "cancelled "; });
  TryStopRoutine(cancelled);

  // While time stands still only the unscaled call comes due. Once it runs again, two physics
  // steps pass before the 0.1 seconds of the scaled call, which gives the order checked below.
  Time::SetScale(0);
  Wait(0.3f);
  Time::SetScale(1);
  Wait(0.3f);
  EXPECT_EQ(calls, "now real steps scaled ");
}

TEST_F(Helpers, ATrajectoryEndsOnTheGround) {
  Load("[{name: floor, tag: Quicksand, at: [0, -0.5, 0], BoxCollider: [50, 1, 50]}]");
  const TrajectoryResult landing =
      CalculateTrajectory({0, 5, 0}, {4, 0, 0}, 10, 2, 100, LayerMask::All());
  // The floor's top is at height 0. Falling 5 at an acceleration of 10 takes sqrt(2 * 5 / 10) = 1
  // second, in which a speed of 4 leads to x = 4.
  EXPECT_TRUE(Near(landing.impactPosition, {4, 0, 0}, 0.2f));
  EXPECT_NEAR(landing.flightDuration, 1, 0.05f);
  EXPECT_EQ(MaterialTypeManager::GetMaterialType(&At("floor")),
            MaterialTypeManager::MaterialType::Sand);
}

TEST_F(Helpers, APathIsTravelledAtASteadySpeedAndAnEmptyOneNotAtAll) {
  Load(R"(
- {name: path, BezierPath: [{p1: [0, 0, 0]}, {p1: [0, 0, 10]}]}
- {name: stub, BezierPath: [{p1: [9, 9, 9]}]}
- {name: rider, BezierController: {path: path, speed: 2}}
- {name: stranded, at: [1, 2, 3], BezierController: stub}
- {name: pathless, at: [4, 5, 6], BezierController: {speed: 2}})");
  Wait(2.5f);
  EXPECT_TRUE(Near(At("rider").Position(), {0, 0, 5}, 0.1f));
  Wait(3.5f);
  // After 6 seconds at speed 2 the rider has gone 12 along a path of 10, so it has started over
  // and stands at 2.
  EXPECT_TRUE(Near(At("rider").Position(), {0, 0, 2}, 0.1f));
  EXPECT_TRUE(Near(At("stranded").Position(), {1, 2, 3}));
  EXPECT_TRUE(Near(At("pathless").Position(), {4, 5, 6}));
  EXPECT_TRUE(Near(At<BezierPath>("path").GetPositionByDistance(99), {0, 0, 10}));
}

TEST_F(Helpers, SceneryFollowsFadesAndGoes) {
  Load(R"(
- {name: floor, at: [0, -0.5, 0], BoxCollider: [50, 1, 50]}
- {name: blob, at: [0, 4, 0], ShadowAutoPlacer: {}}
- {name: tag, FollowTransform: {target: blob, offset: [0, 2, 0]}}
- {name: crumb, AutoDestroy: {time: 1, animateDestroy: true, animateDestroyDuration: 0.5}}
- {name: print, Renderer: [{box: 1}], FootstepsDispawner: {lifeTime: 1, fadingDuration: 0.5}}
- {name: unseen print, FootstepsDispawner: {lifeTime: 1, fadingDuration: 0.5}}
- {name: sudden print, FootstepsDispawner: {lifeTime: 1, fadingDuration: 0}})");
  // Both fades fill the last half second of a life of one second, so at 0.9 they are well
  // advanced, while the print without a fade is still whole.
  Wait(0.9f);
  EXPECT_TRUE(Near(At("tag").Position(), {0, 2.01f, 0}));
  EXPECT_LT(At("crumb").LocalScale().x, 0.7f);
  EXPECT_LT(At<Renderer>("print").Tint().a, 0.6f);
  EXPECT_TRUE(FindObject("sudden print"));
  Wait(0.2f);
  EXPECT_FALSE(FindObject("crumb") || FindObject("print") || FindObject("sudden print"));
  // Its fade is what would end it.
  Wait(5);
  EXPECT_TRUE(FindObject("unseen print"));
}

TEST_F(Helpers, TheFirstSingletonWinsAndSharedTemplatesAreCounted) {
  Load("[{name: first, QELResourceLoader: {}}, {name: second, QELResourceLoader: {}}]");
  Provide("templates/hat.yaml", "name: hat");
  LoadableTemplate hat("hat"), missing("no such hat");
  int deliveries = 0;
  hat.Load([&](Object&) { ++deliveries; });
  missing.Load([&](Object&) { ++deliveries; });
  Frames(2);
  EXPECT_FALSE(FindObject("second"));
  EXPECT_TRUE(WasLogged("No asset found at path no such hat"));

  hat.Load([&](Object&) { ++deliveries; });
  // The second load delivers at once, with no frame in between; the missing template never
  // delivers.
  EXPECT_EQ(deliveries, 2);
  hat.Unload();
  // Two loads need two unloads: the first leaves the template in the list.
  EXPECT_EQ(QELResourceLoader::instance->GetLoadedAssetList()->size(), 1u);
  hat.Unload();
  EXPECT_TRUE(QELResourceLoader::instance->GetLoadedAssetList()->empty());
}

}  // namespace
}  // namespace Qel
