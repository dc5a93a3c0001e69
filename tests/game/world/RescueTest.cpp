// The rescue as Shellbrook shows it, at each of its cages.
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/save/SaveGame.h"
#include "game/player/PlayerBearController.h"
#include "game/world/cages/BearCage.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

constexpr float BEFORE_THE_LOCK = 2.2f;  // from the cage's middle, where a blow reaches the lock
constexpr float CHEST_HEIGHT = 0.9f;     // of a bear, over its feet
constexpr float BEAR_HEIGHT = 1.6f;
constexpr float ROOM = 0.6f;  // that the opener keeps from the line of sight to the freed bear

/// How near the line from the camera to the freed bear comes to the opener's upright axis.
float DistanceFromSightLine(Vec3 camera, Vec3 freed, Vec3 feet) {
  float nearest = INFINITE;
  for (int i = 0; i <= 100; ++i) {
    const Vec3 point = glm::mix(camera, freed, static_cast<float>(i) / 100);
    const float height = std::clamp(point.y, feet.y, feet.y + BEAR_HEIGHT);
    nearest = std::min(nearest, glm::distance(point, Vec3(feet.x, height, feet.z)));
  }
  return nearest;
}

struct ShellbrookRescues : PlayTest {
  ShellbrookRescues() {
    driver.StartIn("level_1");
    Play("listen");
  }
};

TEST_F(ShellbrookRescues, TheOpenerStepsAsideOntoGroundAndLeavesTheFreedBearInSight) {
  const std::vector<BearCage*> cages = FindAll<BearCage>(Inactive::Include);
  ASSERT_EQ(cages.size(), 8);
  for (BearCage* cage : cages) {
    SCOPED_TRACE(cage->GetObject().Name());
    Object& object = cage->GetObject();
    object.SetActive(true);
    PlayerBearController& bear = Driver::Bear();
    driver.Place(object.Position() + object.Forward() * BEFORE_THE_LOCK);
    bear.SetRotation(LookRotation(-object.Forward()));
    driver.Wait(0.5f);

    cage->OpenCage(bear);
    driver.Wait(1);
    ASSERT_TRUE(CinematicManager::IsCinematicRunning());
    const Vec3 camera = Camera::Main()->GetObject().Position();
    const Vec3 freed = object.Position() + VEC_UP * CHEST_HEIGHT;
    const Vec3 feet = bear.GetPosition();
    EXPECT_GT(DistanceFromSightLine(camera, freed, feet), ROOM);
    EXPECT_TRUE(bear.IsGrounded());
    EXPECT_LT(glm::distance(feet, object.Position()), 3.5f);
    EXPECT_LT(Angle(Horizontal(bear.GetObject().Forward()), Horizontal(camera - feet)), 10);
    Play("click Resume\nwait 1.5");
  }
}

TEST_F(ShellbrookRescues, OnAReturnTheCageOfABearFreedBeforeIsSeeThrough) {
  QelBehaviour::gameSaveData().SetBearSaved(1, true);
  QelBehaviour::game->RestartLevel();
  driver.Frames();
  driver.WaitUntil("play", [] { return !LevelLoader::isLoading && GameManager::canPause; });
  const std::vector<BearCage*> cages = FindAll<BearCage>(Inactive::Include);
  ASSERT_EQ(cages.size(), 8);
  for (const BearCage* cage : cages) {
    const Renderer& bars = cage->GetObject().Child("Model").Child("Bars").Require<Renderer>();
    EXPECT_EQ(bars.SharedMaterial()->IsTransparent(), cage->bearID == 1) << cage->bearID;
  }
}

}  // namespace
}  // namespace Qel
