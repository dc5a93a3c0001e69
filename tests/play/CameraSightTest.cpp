// The orbit camera along the play routes, frame by frame: it never sits inside anything solid, and
// it sees the bear's head nearly always.

#include <iostream>

#include <fmt/core.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/world/Layers.h"
#include "game/camera/CameraManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/player/PlayerBearController.h"
#include "game/world/vehicles/VehicleBase.h"
#include "play/Programs.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

constexpr float HEAD_HEIGHT = 1.3f;
constexpr float LENS_ROOM = 0.1f;  // closer than this, the near plane cuts into a surface
constexpr float SEEN_SHARE = 0.99f;

/// What the camera and a bear's body can neither enter nor see through: all but the bears, water,
/// the sky and the curtains of falling water, which the camera only keeps in front of.
LayerMask SolidLayers() {
  LayerMask mask = LayerMask::All();
  for (const char* layer : {"Player", "Water", "Skybox", "CameraWall"})
    mask = mask.Without(Layers::Named(layer));
  return mask;
}

struct Sight {
  int frames = 0;
  int blocked = 0;
  std::vector<std::string> insides;

  /// Inside a closed shape, a look straight up meets the back of its top.
  static const Collider* Enclosing(Vec3 camera) {
    for (Collider* touched : Physics::OverlapSphere(camera, LENS_ROOM, SolidLayers()))
      return touched;
    const auto above = Physics::Raycast(camera, VEC_UP, 100, SolidLayers());
    return above && above->normal.y > 0 ? above->collider : nullptr;
  }

  /// Whether anything stands between the camera and the bear's head, but what the bear rides: a
  /// kart's seat sits round its driver.
  static bool IsHidden(const PlayerBearController& bear, Vec3 camera, Vec3 head) {
    const VehicleBase* ridden = bear.GetVehicle();
    if (!ridden) return Physics::Linecast(camera, head, SolidLayers()).has_value();
    constexpr float THIN = 0.001f;
    return std::ranges::any_of(
        Physics::SphereCastAll(camera, THIN, head - camera, Distance(camera, head), SolidLayers()),
        [ridden](const RaycastHit& hit) {
          return hit.collider->GetObject().GetInParents<VehicleBase>() != ridden;
        });
  }

  void Look() {
    const PlayerBearController* bear = QelBehaviour::localPlayer;
    const CameraManager* cameras = QelBehaviour::cameraManager;
    if (!bear || !cameras || LevelLoader::isLoading || bear->IsPlayerDead()) return;
    const auto* brain = cameras->mainCamera->GetObject().Get<CameraBrain>();
    if (!brain || brain->IsBlending() || brain->LiveCamera() != cameras->playerCamera.Get()) return;

    const Vec3 camera = cameras->mainCamera->GetObject().Position();
    const Vec3 head = bear->GetPosition() + VEC_UP * HEAD_HEIGHT;
    if (const Collider* inside = Enclosing(camera); inside && insides.size() < 20) {
      insides.push_back(fmt::format(
          "{} at ({:.1f}, {:.1f}, {:.1f}), bear at ({:.1f}, {:.1f}, {:.1f})",
          inside->GetObject().Path(), camera.x, camera.y, camera.z, head.x, head.y, head.z));
    }
    // A bear that passes through everything, as down the village's old well, is out of any sight.
    if (bear->ignoreAllCollisions) return;
    ++frames;
    if (IsHidden(*bear, camera, head)) ++blocked;
  }
};

struct CameraSight : PlayTest {};

// Off the east edge of the orchard, where the camera looks on from over the island.
TEST_F(CameraSight, FallingOffTheTutorialIslandLeavesTheCameraOutsideTheRock) {
  driver.StartIn("hub");
  Sight sight;
  driver.Place({78, -7, 11});
  driver.ObserveFrames([&](double) { sight.Look(); });
  driver.WaitUntil("the fall", [&] {
    driver.SteerToward(95, 11);
    return LevelLoader::isLoading || Driver::Bear().GetPosition().y < -24;
  });
  EXPECT_GT(sight.frames, 30);
  for (const std::string& inside : sight.insides) ADD_FAILURE() << "inside " << inside;
}

/// Follows the routes while it watches the camera, and says how often the bear's head was in view.
/// The player's camera must have been watched for more than `leastFrames`.
void ExpectAClearSightAlong(Driver& driver, std::initializer_list<const char*> routes,
                            int leastFrames) {
  Sight sight;
  driver.ObserveFrames([&](double) { sight.Look(); });
  for (const char* route : routes) FollowRoute(driver, route);

  const float seen = 1 - static_cast<float>(sight.blocked) / static_cast<float>(sight.frames);
  std::cout << fmt::format("The bear's head was in view in {:.2f}% of {} frames\n", seen * 100,
                           sight.frames);
  EXPECT_GT(sight.frames, leastFrames);
  EXPECT_GE(seen, SEEN_SHARE);
  for (const std::string& inside : sight.insides) ADD_FAILURE() << "inside " << inside;
}

TEST_F(CameraSight, LongStaysOutOfSolidsAndKeepsTheBearInViewAlongEveryRoute) {
  ExpectAClearSightAlong(driver, {"first_steps", "tutorial", "to_shellbrook", "shellbrook"}, 10000);
}

TEST_F(CameraSight, LongStaysOutOfSolidsAndKeepsTheBearInViewThroughFrostHollowAndSandcombDesert) {
  ExpectAClearSightAlong(driver,
                         {"shellbrook_done", "to_frost_hollow", "frost_hollow", "to_sandcomb",
                          "sandcomb", "sandcomb_astral", "sandcomb_home"},
                         8000);
}

TEST_F(CameraSight, LongStaysOutOfSolidsAndKeepsTheBearInViewThroughTitanManor) {
  ExpectAClearSightAlong(driver, {"to_titan_manor", "titan_manor"}, 8000);
}

TEST_F(CameraSight, LongStaysOutOfSolidsAndKeepsTheBearInViewThroughFrostHollow) {
  ExpectAClearSightAlong(driver, {"shellbrook_done", "to_frost_hollow", "frost_hollow"}, 5000);
}

TEST_F(CameraSight, LongStaysOutOfSolidsAndKeepsTheBearInViewThroughTheHivesFirstAreas) {
  ExpectAClearSightAlong(driver, {"hive_save", "to_hive", "hive_areas"}, 2000);
}

TEST_F(CameraSight, LongStaysOutOfSolidsAndKeepsTheBearInViewToTheEndOfTheHive) {
  ExpectAClearSightAlong(driver, {"hive_save", "to_hive", "hive_areas", "hive_end"}, 3000);
}

TEST_F(CameraSight, LongStaysOutOfSolidsAndKeepsTheBearInViewUpTheBigClimb) {
  ExpectAClearSightAlong(driver, {"climb"}, 1000);
}

TEST_F(CameraSight, LongStaysOutOfSolidsAndKeepsTheBearInViewRoundTheArcade) {
  ExpectAClearSightAlong(driver, {"arcade_in", "arcade_tour", "arcade_exit"}, 1000);
}

TEST_F(CameraSight, LongStaysOutOfSolidsAndKeepsTheBearInViewThroughTheIcicleTunnels) {
  ExpectAClearSightAlong(driver, {"frost_hollow_mole", "frost_hollow_tunnels"}, 4000);
}

TEST_F(CameraSight, LongStaysOutOfSolidsAndKeepsTheBearInViewThroughTheSandstoneTunnels) {
  ExpectAClearSightAlong(driver, {"sandcomb_mole_door", "sandcomb_tunnels"}, 4000);
}

TEST_F(CameraSight, LongStaysOutOfSolidsAndKeepsTheBearInViewThroughTheAstralDunes) {
  driver.StartIn("astral_dunes");
  ExpectAClearSightAlong(driver, {"sandcomb_astral"}, 1000);
}

TEST_F(CameraSight, LongStaysOutOfSolidsAndKeepsTheBearInViewThroughTheBackrooms) {
  ExpectAClearSightAlong(driver, {"to_backrooms", "backrooms"}, 1000);
}

}  // namespace
}  // namespace Qel
