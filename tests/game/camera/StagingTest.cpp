/*
 * Checks the cameras that take over from the one following the bear: still views, the tower, the
 * maze, the sky in miniature and the ride. Most tests move the bear into a volume and compare the
 * eye's place with the one the stage asks for, then move it out and expect the player camera and
 * the light back.
 */
#include "CameraTest.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "game/camera/staging/SkyboxCamera.h"
#include "game/camera/staging/ZavoriCamera.h"

namespace Qel {
namespace {

using Staging = CameraTest;

TEST_F(Staging, VolumesTakeTheViewAndHandItBack) {
  Load(R"(
- {at: [20, 80, 0], BoxCollider: {size: 10, isTrigger: true}, FixCamera: {pos: [20, 90, 0]}}
- {at: [23, 80, 0], BoxCollider: {size: 2, isTrigger: true}, IneriorCameraOffset: {offset: [1, 2, 3]}}
- {at: [40, 80, 0], BoxCollider: {size: 4, isTrigger: true}, WaitCamera: {pos: [50, 85, 0]}})");
  // The second volume lies inside the first and adds its offset to the view already there: (20,
  // 90, 0) + (1, 2, 3) = (21, 92, 3). Stepping back to 20 must remove it again.
  for (const auto& [x, eye] :
       {std::pair(20, Vec3(20, 90, 0)), {23, {21, 92, 3}}, {20, {20, 90, 0}}, {40, {50, 85, 0}}}) {
    GoTo(x, 0);
    EXPECT_TRUE(Near(Eye().Position(), eye)) << "at " << x;
  }
  GoTo(30, 0);
  EXPECT_EQ(LiveCamera(), "Player camera");
  // The still camera at x 50 looked along -x at the bear at x 40, a yaw of -90, and the player
  // camera carries on from that heading.
  EXPECT_NEAR(YawOf(Eye().Forward()), -90, 1) << "from the side of the still view";
}

TEST_F(Staging, TheTowerCameraClimbsAlongAndLetsGoOfABearThatStrays) {
  Load(R"(
- {name: Axis, at: [50, 0, 0]}
- {at: [50, 80, 0], BoxCollider: {size: 80, isTrigger: true}, TowerCamera: {target: Axis}})");
  GoTo(40, 0);
  EXPECT_EQ(LiveCamera(), "Focus camera");
  EXPECT_TRUE(Near(Named("Axis").Position(), {50, 80, 0}, 0.1f));
  // At x 19 the bear is 31 m from the axis but still inside the volume, which begins at 10. It is
  // the distance that lets it go, and coming back to 40 without leaving the volume doesn't win the
  // camera back.
  GoTo(19, 0);
  GoTo(40, 0);
  EXPECT_EQ(LiveCamera(), "Player camera");
}

TEST_F(Staging, TheMazeIsDarkOnlyFromWithin) {
  const Color daylight = Environment::Shown().AmbientToward(VEC_UP);
  driver.Place({13, 0, -73});
  driver.Wait(1);
  EXPECT_FALSE(Light::CurrentSunlight());
  EXPECT_EQ(Environment::Shown().AmbientToward(VEC_UP), COLOR_BLACK);
  EXPECT_TRUE(Near(Eye().Position(), {13, 15, -70}, 0.1f));
  GoTo(0, 0);
  EXPECT_TRUE(Light::CurrentSunlight());
  EXPECT_EQ(Environment::Shown().AmbientToward(VEC_UP), daylight);
}

TEST_F(Staging, TheSkyCameraMovesInMiniatureWithinTheSameFrame) {
  Load("- {use: camera/sky_camera, at: [5, 0, 0], SkyboxCamera: {positionOffset: [0, 50, 0]}}");
  // Without blending the view jumps there at once, so a single frame is enough to see whether the
  // sky camera keeps up.
  Cameras().EnableSmoothTransition(false);
  Cameras().EnableCinematicCamera(true);
  Cameras().SetCinematicCameraTransform({100, 50, 0}, NO_ROTATION);
  driver.Frames();
  // Less its offset the eye is at (100, 0, 0), and the sky camera has moved 4 m from its start at
  // x 5: a scale of 1 to 25.
  EXPECT_TRUE(Near(Named("Sky camera").Position(), {9, 0, 0}));
  EXPECT_EQ(Cameras().mainCamera->clear, ClearMode::DepthOnly);
  SkyboxCamera::instance->SetEnabled(false);
  EXPECT_EQ(Cameras().mainCamera->clear, ClearMode::Sky);
  EXPECT_EQ(Camera::All().size(), 1u);
}

TEST_F(Staging, TheRideCameraOrbitsWithinItsGravityFrame) {
  Load("- {name: Ride camera, VirtualCamera: {}, ZavoriCamera: {}}");
  auto& ride = Cameras().GetObject().Child("Ride camera").Require<ZavoriCamera>();
  ride.myPlayer = Driver::Bear();
  ride.EnableCamera(true);
  // A quarter turn about z carries up onto -x, so the eye's up must be -x while it sits 15 m above
  // the head in the world's terms.
  ride.SetZavoriGravityRotation(Euler(0, 0, 90));
  ride.SetTargetRot({-90, 0});
  driver.Wait(2.9f);
  EXPECT_TRUE(Near(Eye().Position(), Driver::Bear().GetHeadPosition() + VEC_UP * 15.0f, 0.05f));
  EXPECT_TRUE(Near(Eye().Up(), -VEC_RIGHT));
  ride.EnableCamera(false);
  driver.Frames();
  EXPECT_EQ(LiveCamera(), "Player camera");
}

}  // namespace
}  // namespace Qel
