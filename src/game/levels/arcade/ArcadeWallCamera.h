// A stretch of wall that is filmed from the side: while the bear is inside, the camera keeps a
// fixed offset from it and looks at its head, and on leaving it is put back behind the bear.
#pragma once

#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class ArcadeWallCamera : public PlayerTrigger {
 public:
  static void Describe(Type<ArcadeWallCamera>& type);
  void OnLateFrame() override;

 protected:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void OnPlayerExit(PlayerControllerBase* exitingPlayer) override;

 private:
  Vec3 cameraOffset{0, 2, -10};  // from the bear to the camera, in the world
  float enterDuration = 1;       // seconds of blend
  float exitDuration = 1;
};

}  // namespace Qel
