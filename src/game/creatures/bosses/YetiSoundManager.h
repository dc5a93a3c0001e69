// The yeti's sounds, from what the boss does and from the moments that its clips mark. Each client
// makes them from its own copy of the fight.
#pragma once

#include "game/sound/SoundEmitter.h"

namespace Qel {

class YetiAnimationEvents;
class YetiBoss;

class YetiSoundManager : public SoundEmitter {
 public:
  static void Describe(Type<YetiSoundManager>& type);
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnBossHealthUpdate(int health);

  Ref<YetiBoss> yetiBoss;
  Ref<YetiAnimationEvents> yetiAnimationEvents;
  AudioEvent throwSnowballSoundEvent;
  AudioEvent hitGroundSoundEvent;
  AudioEvent stunSoundLoopStart;
  AudioEvent stunSoundLoopStop;
  AudioEvent entranceImpactSoundEvent;
  AudioEvent damageSoundEvent;
  AudioEvent deathSoundEvent;
};

}  // namespace Qel
