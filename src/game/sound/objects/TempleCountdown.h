// The ticking of the temple's timed path, which is heard only inside the temple.
#pragma once

#include "game/sound/SoundEmitter.h"

namespace Qel {

class TempleCountdown : public SoundEmitter {
 public:
  static void Describe(Type<TempleCountdown>& type);
  void OnStart() override;
  void OnDisable() override;

  /// Starts it over.
  void PostCountdown();

 private:
  AudioEvent countdownSoundEvent;
  AudioParam countdownVolumeParam;
};

}  // namespace Qel
