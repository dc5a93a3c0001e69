/*
 * Plays the opening clip at once and schedules the source's own clip behind it, or just plays the
 * source when there is no opening.
 */
#include "game/sound/music/MusicLoopController.h"

#include "engine/audio/AudioSource.h"
#include "engine/world/Type.h"

namespace Qel {

void MusicLoopController::Describe(Type<MusicLoopController>& type) {
  type.Field("source", &MusicLoopController::source)
      .Field("introClip", &MusicLoopController::introClip)
      .Field("bpm", &MusicLoopController::bpm)
      .Field("introBeatOffset", &MusicLoopController::introBeatOffset)
      .Operation("Play", &MusicLoopController::Play);
}

void MusicLoopController::Play() {
  if (!source) source = Require<AudioSource>();
  if (!introClip) return source->Play();

  source->PlayOneShot(introClip);
  // At 120 bpm an offset of 4 beats gives 4 * 60 / 120 = 2 seconds; a bpm of 0 would divide by
  // zero, so it means no overlap.
  const double overlap = bpm > 0 ? introBeatOffset * 60.0 / bpm : 0;
  source->PlayScheduled(Time::RealPrecise() + AudioSource::ClipLength(introClip) - overlap);
}

}  // namespace Qel
