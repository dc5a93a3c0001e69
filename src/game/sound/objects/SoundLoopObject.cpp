/*
 * Offers starting and stopping a loop as named operations, each posting its event without tracking
 * whether the loop already plays.
 */
#include "game/sound/objects/SoundLoopObject.h"

#include "engine/world/Type.h"

namespace Qel {

void SoundLoopObject::Describe(Type<SoundLoopObject>& type) {
  type.Field("soundLoopStart", &SoundLoopObject::soundLoopStart)
      .Field("soundLoopStop", &SoundLoopObject::soundLoopStop)
      .Operation("StartSoundLoop", &SoundLoopObject::StartSoundLoop)
      .Operation("StopSoundLoop", &SoundLoopObject::StopSoundLoop);
}

}  // namespace Qel
