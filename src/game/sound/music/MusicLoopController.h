// Plays an opening clip once, and brings the source's own clip in on the beat before it ends.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/world/Component.h"

namespace Qel {

class AudioSource;

class MusicLoopController : public Component {
 public:
  static void Describe(Type<MusicLoopController>& type);
  void Play();

 private:
  Ref<AudioSource> source;  // that of its own object when not set
  AudioEvent introClip;
  int bpm = 120;
  int introBeatOffset = 0;  // beats by which the two overlap
};

}  // namespace Qel
