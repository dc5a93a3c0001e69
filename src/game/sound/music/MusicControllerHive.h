// The hive's music, and the final fight's, which moves on with each cutscene and phase.
#pragma once

#include "game/sound/music/MusicControllerBase.h"

namespace Qel {

class CinematicTrigger;
class CutsceneAnimationController;
class PurpleBearBoss;
class TriggerAction;

class MusicControllerHive : public MusicControllerBase {
 public:
  static void Describe(Type<MusicControllerHive>& type);

 private:
  void SubscribeAdditionalEvents() override;
  // Selects a variant up front, since the other area switches are set only when
  // OnEnvironmentChanged is called.
  void Initialize() override { SetSwitchValue(outdoor); }
  void OnEnvironmentChanged(CameraEnvironmentType, CameraEnvironmentType newEnvironment) override;

  // Runs the action whenever the cutscene raises onAnimationStart; a null cutscene is ignored.
  void AtStartOf(CutsceneAnimationController* cutscene, std::function<void()> action);
  void PlayBossPhase(const AudioSwitch& phase);
  void StopBossMusic();

  AudioSwitch outdoor, factory, backyard, silent;
  AudioEvent bossLoopStart, bossLoopStop;
  AudioSwitch bossPhase01, bossPhase02, bossPhase03, bossPhase03Intense, bossDefeated;
  AudioEvent attackCinematic01SoundEvent, attackCinematic02SoundEvent;

  // The scene objects whose events drive the music, from here to bearBoss. Each is checked before
  // use, so any may be left unset.
  Ref<TriggerAction> triggerHiveMusicStop, triggerBossRoom;
  Ref<CutsceneAnimationController> triggerPhase1Start, triggerPhase1Stop, triggerPhase2Start;
  Ref<CinematicTrigger> triggerPhase3Start;
  Ref<CutsceneAnimationController> triggerOutro, attackCinematic01, attackCinematic02;
  Ref<PurpleBearBoss> bearBoss;

  // True from the first PlayBossPhase until StopBossMusic, the only two places that write it. It
  // keeps a phase change from restarting the boss loop.
  bool bossMusicIsPlaying = false;
};

}  // namespace Qel
