/*
 * Checks where the brain on Main puts the real camera, given a few virtual ones. Of the active
 * virtual cameras the foremost is live, and a change of it is blended over one second unless it is
 * cut. The brain acts as frames pass, so each test changes the scene, runs Frames or Wait, and
 * then looks at Main.
 */
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

class RigTest : public WorldTest {
 protected:
  // Near and Far have the same priority, and Far takes over when it is switched on later. Low is
  // what remains once both are gone.
  RigTest() {
    Load(R"(
- {name: Main, Camera: {}, CameraBrain: {blendTime: 1}}
- {name: Near, VirtualCamera: {priority: 10, fieldOfView: 40}}
- {name: Far, at: [10, 0, 0], active: false, VirtualCamera: {priority: 10, fieldOfView: 80}}
- {name: Low, at: [0, -9, 0], VirtualCamera: {priority: 5}}
- {name: Bear, at: [3, -4, 6]}
)");
    Frames();
  }
  static Vec3 Eye() { return At("Main").Position(); }
  static CameraBrain& Brain() { return At<CameraBrain>("Main"); }
};

TEST_F(RigTest, BlendsToTheForemostAndSurvivesAnInterruption) {
  EXPECT_EQ(Brain().LiveCamera(), &At<VirtualCamera>("Near"));
  At("Far").SetActive(true);
  Wait(0.5f);
  // Half of the one second blend: halfway from 0 to 10 is 5, and from 40 to 80 degrees is 60.
  EXPECT_TRUE(Near(Eye(), {5, 0, 0}));
  EXPECT_NEAR(At<Camera>("Main").fieldOfView, 60, 0.01f);

  // Both ends of the running blend vanish, so the next one has to start from the pose already
  // reached, (5, 0, 0).
  Destroy(At("Near"));
  DestroyImmediately(At("Far"));
  Frames();
  EXPECT_TRUE(Near(Eye(), {5, 0, 0}, 0.05f));
  Wait(1.1f);
  EXPECT_TRUE(Near(Eye(), {0, -9, 0}) && !Brain().IsBlending());
}

TEST_F(RigTest, OnlyTheEndOfTheFrameCounts) {
  At("Far").SetActive(true);
  At("Far").SetActive(false);
  Frames();
  EXPECT_FALSE(Brain().IsBlending());

  At("Far").SetActive(true);
  Brain().Cut();
  Frames();
  EXPECT_TRUE(Near(Eye(), {10, 0, 0}));

  Time::SetScale(0);
  At("Far").SetActive(false);
  Wait(2);
  EXPECT_TRUE(Near(Eye(), {10, 0, 0})) << "the cut is used up, and time stands still";
  Brain().ignoreTimeScale = true;
  Wait(2);
  EXPECT_TRUE(Near(Eye(), VEC_ZERO));
}

TEST_F(RigTest, KeepsItsTargetAtItsPlaceOnTheScreenWithALevelHorizon) {
  VirtualCamera& camera = At<VirtualCamera>("Near");
  camera.lookAt = At("Bear");
  camera.screenPosition = {0.3f, 0.8f};
  Frames();
  const Vec3 place = At<Camera>("Main").WorldToViewport(At("Bear").Position());
  // The screen position counts from the top and the viewport from the bottom, so 0.8 becomes 0.2.
  // A right axis without height means a level horizon.
  EXPECT_TRUE(Near({place.x, place.y, At("Main").Right().y}, {0.3f, 0.2f, 0}));

  camera.follow = At("Far");
  camera.followSpace = VirtualCamera::FollowSpace::Sight;
  At("Bear").SetPosition({20, 5, 0});
  Frames();
  // Far is at (10, 0, 0): the eye stands 8 behind it on the side away from Bear, and 3 above.
  EXPECT_TRUE(Near(Eye(), {2, 3, 0}));
}

TEST_F(RigTest, NoiseShakesThePictureButNotTheVirtualCamera) {
  At<VirtualCamera>("Near").noiseGain = 10;
  float widest = 0;
  for (int frame = 0; frame < 50; ++frame) {
    Frames();
    widest = std::max(widest, std::abs(YawOf(At("Main").Forward())));
  }
  EXPECT_NEAR(widest, 1.5f, 0.1f);
  EXPECT_EQ(At("Near").Forward(), VEC_FORWARD);
}

}  // namespace
}  // namespace Qel
