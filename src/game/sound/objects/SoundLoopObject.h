// A loop that a door or a lift switches on and off.
#pragma once

#include "game/sound/SoundEmitter.h"

namespace Qel {

class SoundLoopObject : public SoundEmitter {
 public:
  static void Describe(Type<SoundLoopObject>& type);
  void StartSoundLoop() { Post(soundLoopStart); }
  void StopSoundLoop() { Post(soundLoopStop); }

 private:
  AudioEvent soundLoopStart, soundLoopStop;
};

}  // namespace Qel
