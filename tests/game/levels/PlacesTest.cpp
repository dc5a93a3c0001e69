// What the camera, the ear and an idle bear make of the places of the village and Shellbrook.

#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/rig/VirtualCamera.h"
#include "game/camera/CameraEnvironment.h"
#include "game/camera/CameraManager.h"
#include "game/player/PlayerBearController.h"
#include "game/sound/AmbienceBase.h"
#include "game/sound/EnvironmentProbe.h"
#include "game/sound/music/MusicPlayer.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using enum CameraEnvironmentType;

class Places : public PlayTest {
 protected:
  static CameraEnvironmentType Where() {
    return FindEnvironmentProbe()->GetCurrentEnvironmentType();
  }
  static float FarClip() { return QelBehaviour::cameraManager->playerCamera->farClip; }
  // The switch is looked up on the ambience's own object, so the answer is about the ambience and
  // not about the music, which has switches of its own.
  static bool IsHeardIndoors() {
    return Audio::HasSwitch("Place.Indoor", FindFirst<AmbienceBase>()->GetObject());
  }
  /// Every look point that the bear has gathered is of the running scene, and there are some.
  static void ExpectThingsToLookAt() {
    const auto& points = QelBehaviour::localPlayer->GetHeadLookPoints();
    EXPECT_GE(points.size(), 5u);
    for (const auto& point : points) EXPECT_TRUE(point);
  }
  // Walking takes x and z, so the height in the place is not used. The wait gives the camera and
  // the probe time to settle before a test reads them.
  void WalkTo(Vec3 place) {
    driver.Walk(place.x, place.z);
    driver.Wait(1.5f);
  }
};

TEST_F(Places, InTheVillagesOpenHouseTheCameraSeesLittleAndTheAmbienceComesThroughTheWalls) {
  driver.StartIn("hub");
  ExpectThingsToLookAt();
  const Object& house = *FindObject("Open house");
  driver.Place(house.TransformPoint({-1.1f, 0.5f, 5}));
  driver.Wait(1);
  // The outdoor far clip is noted instead of written as a number, because the end of the test asks
  // for this very value again.
  const float outdoors = FarClip();
  ASSERT_EQ(Where(), Default);
  EXPECT_FALSE(IsHeardIndoors());

  // The bear goes in along x -1.1 of the house, from z 5 to z 3, and then turns to the middle at z
  // 0.5. Points in the house's own space keep the route right wherever the house stands.
  WalkTo(house.TransformPoint({-1.1f, 0, 3}));
  WalkTo(house.TransformPoint({0, 0, 0.5f}));
  EXPECT_EQ(Where(), House);
  EXPECT_EQ(FarClip(), 20);
  EXPECT_TRUE(IsHeardIndoors());

  WalkTo(house.TransformPoint({-1.1f, 0, 3}));
  WalkTo(house.TransformPoint({-1.1f, 0, 9}));
  EXPECT_EQ(Where(), Default);
  EXPECT_EQ(FarClip(), outdoors);
  EXPECT_FALSE(IsHeardIndoors());
}

TEST_F(Places, ShellbrooksWayToTheTurtleRunsThroughRockAndItsCraterFallsSilent) {
  driver.StartIn("level_1");
  Play("wait 1\nlisten");
  ExpectThingsToLookAt();
  Object& music = MusicPlayer::instance->GetObject();
  ASSERT_TRUE(Audio::HasSwitch("Music.Default", music));

  driver.Place({-60, 9.5f, 56});
  driver.Wait(0.5f);
  WalkTo({-60, 9.5f, 66});
  EXPECT_EQ(Where(), Cave);
  EXPECT_TRUE(IsHeardIndoors());
  // Unlike the house, which pulls the far clip in to 20, the cave leaves it at the default.
  EXPECT_EQ(FarClip(), QelBehaviour::cameraManager->defaultFarClipPlane);

  driver.Place({-60, 9.5f, 110});
  driver.Wait(1.5f);
  EXPECT_EQ(Where(), BossRoom);
  EXPECT_TRUE(Audio::HasSwitch("Music.Silent", music));
  EXPECT_TRUE(IsHeardIndoors());
}

}  // namespace
}  // namespace Qel
