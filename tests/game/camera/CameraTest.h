// The real game, with the bear on a bare floor high above the test level.
#pragma once

#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/core/flow/GameManager.h"
#include "game/player/PlayerBearController.h"
#include "support/game/GameTest.h"

namespace Qel {

class CameraTest : public PlayTest {
 protected:
  static constexpr Vec3 FLOOR{0, 80, 0};

  CameraTest() {
    driver.StartIn("test_level");
    Load("- {at: [0, 79, 0], Solid: {box: [200, 2, 200]}}");
    driver.Place(FLOOR);
    driver.Wait(1);
  }

  static CameraManager& Cameras() { return *QelBehaviour::cameraManager; }
  static CameraController& Orbit() { return *Cameras().playerCameraController; }
  static Object& Eye() { return Cameras().mainCamera->GetObject(); }
  static std::string LiveCamera() { return Cameras().brain->LiveCamera()->GetObject().Name(); }
  static bool IsHudShown() { return QelBehaviour::game->IsPlayerUIActive(); }
  static Object& Named(std::string_view name) {
    for (Object* root : RootObjects()) {
      if (root->Name() == name) return *root;
    }
    throw std::invalid_argument(std::string(name));
  }

  /// Puts the bear at an offset from the middle of the floor, and lets blends finish.
  void GoTo(float x, float z) {
    Driver::Bear().SetPosition(FLOOR + Vec3(x, 0, z));
    driver.Wait(1.2f);
  }
};

}  // namespace Qel
