// Throws back a bear that falls onto it fast enough.
#pragma once

#include "game/player/PlayerBearController.h"

namespace Qel {

class BouncySurface : public QelBehaviour {
 public:
  static bool CanPlayerWalkOnBouncySurfaces(float playerVerticalVelocity) {
    return playerVerticalVelocity > MIN_VELOCITY_FOR_BOUNCE;
  }
  void BouncePlayer(PlayerBearController& player) { player.OnPlayerBounceOnSurface(); }

 private:
  static constexpr float MIN_VELOCITY_FOR_BOUNCE = -12;
};

}  // namespace Qel
