// The music of a level: its own tune or the mission's, a jingle for each rescue, and a boss's
// fight.
#pragma once

#include "game/sound/music/MusicControllerBase.h"

namespace Qel {

class BossBase;

class MusicControllerLevel : public MusicControllerBase {
 public:
  static void Describe(Type<MusicControllerLevel>& type);

 protected:
  void SubscribeAdditionalEvents() override;
  void Initialize() override;

 private:
  void PlayRescueJingle();

  AudioEvent freeBearSoundEvent;
  AudioEvent missionLoopStart, missionLoopStop;
};

class MusicControllerBossLevel : public MusicControllerLevel {
 public:
  static void Describe(Type<MusicControllerBossLevel>& type);

 protected:
  void SubscribeAdditionalEvents() override;

 private:
  void OnBossFightStart();
  void OnBossHealthUpdate(int health);

  Ref<BossBase> boss;
  AudioEvent bossMusicStart, bossMusicStop;
  AudioSwitch bossTypeMusicSwitch;
  AudioParam bossHealthParam;
  float restartMusicDelayAfterBossDefeat = 4;  // seconds
};

}  // namespace Qel
