/*
 * Drives the camera that follows the bear through running, tight rooms, centring, shakes and
 * volumes that change the view. The tests on motion step the app themselves at several frame rates
 * and check after each frame, since judder or a glimpse through a wall may last a single one. The
 * tests on volumes walk the bear in and out and compare the main camera's far clip, the kind of
 * place and the sunlight with what the volumes around it call for.
 */
#include "CameraTest.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "game/core/GameLayers.h"

namespace Qel {
namespace {

using OrbitCamera = CameraTest;

TEST_F(OrbitCamera, FollowsARunningBearWithoutJudderAtAnyFrameRate) {
  for (const float rate : {24.0f, 30.0f, 60.0f, 75.0f, 144.0f}) {
    // Starting 60 m back keeps the whole run on the floor, which ends 100 m from its middle. The 4
    // seconds bring the bear to a steady speed before anything is measured.
    driver.Place(FLOOR + Vec3(0, 0, -60));
    driver.Stick({0, 1});
    driver.Wait(4);
    const float speed = Length(Driver::Bear().GetCurrentVelocity());
    ASSERT_GT(speed, 5);
    for (int frame = 0; frame < rate; ++frame) {
      const Vec3 before = Eye().Position();
      App::Get().RunFrame(1 / rate);
      // Distance per frame times frames per second is the camera's speed, which must match the
      // bear's in every frame and not just on average.
      ASSERT_NEAR(Distance(before, Eye().Position()) * rate, speed, 0.1f) << rate << " a second";
    }
  }
}

TEST_F(OrbitCamera, StaysInsideASmallRoomWhileItIsSwungAbout) {
  // Four walls 9 m wide stand 3 m from the middle, so they overlap at the corners and leave no gap
  // to slip through.
  Load(R"(
- {at: [0, 83, 0], Solid: {box: [9, 6, 0.2]}, repeat: {count: 4, radius: 3}}
- {at: [0, 84, 0], Solid: {box: [9, 0.2, 9]}})");
  Orbit().SetCameraPos(FLOOR + Vec3(0, 2, -2));
  for (const double rate : {20, 60, 144}) {
    for (int frame = 0; frame < rate * 6; ++frame) {
      const float time = Time::Now();
      driver.Stick({std::sin(time), std::cos(time * 1.7f)});
      // The yaw turns 200 degrees a second while the pitch swings between -30 and 70, so the
      // camera is pushed at walls, floor and ceiling alike.
      Orbit().SetTargetRot({time * 200, 20 + 50 * std::sin(time * 3)});
      App::Get().RunFrame(1 / rate);
      const LayerMask walls = LayerMask::Of({LAYER_DEFAULT});
      ASSERT_TRUE(Physics::OverlapSphere(Eye().Position(), 0.1f, walls).empty());
      ASSERT_FALSE(Physics::Linecast(Orbit().GetPlayerHeadPos(), Eye().Position(), walls));
    }
  }
}

TEST_F(OrbitCamera, CentresTheShortWayHoweverFarItIsWoundUp) {
  // The headings -350 and 350 are 700 degrees apart as numbers but 20 apart on the circle.
  Orbit().SetTargetRot({-350, 20});
  driver.Wait(2);
  Driver::Bear().SetRotation(350.0f);
  Orbit().CenterCamera();
  EXPECT_NEAR(Orbit().GetRawTargetRotation().x, 370, 0.1f);
}

TEST_F(OrbitCamera, AStoppedShakeLeavesNoCameraTrembling) {
  Load("- {name: Own camera, VirtualCamera: {priority: 500}}");
  // A reference, so the later checks read the camera's gain as it is at that moment.
  const float& gain = Named("Own camera").Require<VirtualCamera>().noiseGain;
  driver.Frames();
  Cameras().ShakeScreen(1, 2);
  driver.Wait(0.5f);
  EXPECT_NEAR(gain, 3, 0.1f);
  // The shake is still going when the view passes to another camera. This one must be put back to
  // 0 even though it is no longer the one shown.
  Cameras().EnableCinematicCamera(true);
  driver.Frames(2);
  EXPECT_EQ(gain, 0);
}

TEST_F(OrbitCamera, TheForemostEnvironmentWinsAndAHouseShortensTheView) {
  Load(R"(
- {at: [50, 80, 0], BoxCollider: {size: 60, isTrigger: true}, CameraEnvironmentTrigger: House}
- {at: [65, 80, 0], BoxCollider: {size: 20, isTrigger: true}, CameraEnvironmentTrigger: Water})");
  using enum CameraEnvironmentType;
  // The house spans x 20 to 80 and the water 55 to 75, so at 65 the bear is in both and the water
  // wins, with the full 350 m of view. Going back to 35 checks that the house takes over again.
  for (const auto& [x, environment, farClip] :
       {std::tuple(35, House, 20), {65, Water, 350}, {35, House, 20}, {0, Default, 350}}) {
    GoTo(x, 0);
    EXPECT_EQ(Cameras().cameraEnvironmentProbe->GetCurrentEnvironmentType(), environment);
    EXPECT_EQ(Cameras().mainCamera->farClip, farClip);
  }
}

// A cellar under a house: the house's volume holds the bear all the way, and a cave's air inside it
// changes the kind of place without a view of its own. Neither lets the sun in until the bear is
// out.
TEST_F(OrbitCamera, TheViewIsThatOfTheIndoorVolumesStillAroundTheBear) {
  Load(R"(
- {use: world/indoors, at: [50, 80, 0], scale: [60, 20, 60], IndoorTrigger: {renderDistance: 260}}
- {use: world/indoors, at: [65, 80, 0], scale: [20, 20, 20], IndoorTrigger: {renderDistance: 140}}
- {use: world/environment, with: {kind: Cave}, at: [50, 80, 0], scale: [60, 20, 60]})");
  ASSERT_TRUE(Light::CurrentSunlight());
  // At 35 the house alone holds the bear, at 65 the cellar does too, and at 0 neither. The second
  // round shows that leaving the cellar gives back 260 and that it can be entered again.
  for (const auto& [x, farClip] : {std::pair(35, 260), {65, 140}, {35, 260}, {65, 140}, {0, 350}}) {
    GoTo(x, 0);
    EXPECT_EQ(Cameras().mainCamera->farClip, farClip) << "at " << x;
    EXPECT_EQ(Light::CurrentSunlight().has_value(), x == 0) << "at " << x;
  }
}

}  // namespace
}  // namespace Qel
