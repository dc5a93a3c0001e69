// The guardian boss's sounds, from what the boss does and from the moments its clips mark.
#pragma once

#include "game/sound/SoundEmitter.h"

namespace Qel {

class BossBase;
class GuardianAnimationEvents;

class GuardianSoundManager : public SoundEmitter {
 public:
  static void Describe(Type<GuardianSoundManager>& type);
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnBossHealthUpdate(int health);

  Ref<BossBase> guardianBoss;
  Ref<GuardianAnimationEvents> guardianAnimationEvents;
  AudioEvent destroySarcophagusSoundEvent;
  AudioEvent appearSoundEvent;
  AudioEvent growlSoundLoopStart;
  AudioEvent growlSoundLoopStop;
  AudioEvent hitSoundEvent;
  AudioEvent dieSoundEvent;
  AudioEvent hitHammerSoundEvent;
  AudioEvent hammerSwooshSoundEvent;
  AudioEvent stepSoundEvent;
};

}  // namespace Qel
