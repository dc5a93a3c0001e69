// An object that carries one sound and goes away with it.
#pragma once

#include "game/sound/SoundEmitter.h"

namespace Qel {

class SoundSourceInstance : public SoundEmitter {
 public:
  void PostEventAndDestroySource(const AudioEvent& soundEvent) {
    Audio::Post(soundEvent, GetObject(), this, [this] { EndOfEvent(); });
  }

 private:
  void EndOfEvent() { Destroy(GetObject()); }
};

}  // namespace Qel
