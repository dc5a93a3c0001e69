// The rat's sounds, from what the boss does and from the moments that its clips mark. Each client
// makes them from its own copy of the fight.
#pragma once

#include "game/sound/SoundEmitter.h"

namespace Qel {

class RatBoss;
class RatBossAnimationEvents;

class RatSoundManager : public SoundEmitter {
 public:
  static void Describe(Type<RatSoundManager>& type);
  void OnStart() override;
  void OnDestroy() override;

 private:
  Ref<RatBoss> ratBoss;
  Ref<RatBossAnimationEvents> ratBossAnimationEvents;
  AudioEvent appearSoundEvent;
  AudioEvent landSoundEvent;
  AudioEvent hitSoundEvent;
  AudioEvent dieSoundEvent;
  AudioEvent impactSoundEvent;
  // The spin's loop starts with the event held in rotateSoundLoopStop, and stops with the other:
  // the scene fills them in that way round.
  AudioEvent rotateSoundLoopStart;
  AudioEvent rotateSoundLoopStop;
  AudioEvent rubHandsSoundEvent;
};

}  // namespace Qel
