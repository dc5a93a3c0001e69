// Throws back a bear that falls onto it fast enough. It belongs on the layer "Bouncy".
#pragma once

#include "engine/audio/Audio.h"
#include "engine/world/SceneEvent.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class BouncySurface : public QelBehaviour {
 public:
  static void Describe(Type<BouncySurface>& type);
  static bool CanPlayerWalkOnBouncySurfaces(float playerVerticalVelocity) {
    return playerVerticalVelocity > MIN_VELOCITY_FOR_BOUNCE;
  }

  void BouncePlayer(PlayerBearController& player);

 private:
  static constexpr float MIN_VELOCITY_FOR_BOUNCE = -12;

  AudioEvent bounceSoundEvent;
  AudioParam entityPitchParam;
  SceneEvent<> onBounce;  // for its own squash
};

}  // namespace Qel
