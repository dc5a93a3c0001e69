/*
 * Switches the hive's music to match the camera's area and carries the final fight from phase to
 * phase. Triggers, cutscenes and the boss raise events, and the handlers registered here answer
 * with a switch, a loop change or a one-off event. The phases share a single loop: the first to
 * play starts it, and later ones only set another switch on it, with bossMusicIsPlaying telling
 * the two cases apart. A reference that is not set is skipped, so its step of the sequence does
 * not react.
 */
#include "game/sound/music/MusicControllerHive.h"

#include "engine/world/Type.h"
#include "game/camera/cinematic/CinematicTrigger.h"
#include "game/camera/cinematic/CutsceneAnimationController.h"
#include "game/creatures/bosses/PurpleBearBoss.h"
#include "game/world/triggers/TriggerAction.h"

namespace Qel {

void MusicControllerHive::Describe(Type<MusicControllerHive>& type) {
  type.Extends<MusicControllerBase>()
      .Field("outdoor", &MusicControllerHive::outdoor)
      .Field("factory", &MusicControllerHive::factory)
      .Field("backyard", &MusicControllerHive::backyard)
      .Field("silent", &MusicControllerHive::silent)
      .Field("bossLoopStart", &MusicControllerHive::bossLoopStart)
      .Field("bossLoopStop", &MusicControllerHive::bossLoopStop)
      .Field("bossPhase01", &MusicControllerHive::bossPhase01)
      .Field("bossPhase02", &MusicControllerHive::bossPhase02)
      .Field("bossPhase03", &MusicControllerHive::bossPhase03)
      .Field("bossPhase03Intense", &MusicControllerHive::bossPhase03Intense)
      .Field("bossDefeated", &MusicControllerHive::bossDefeated)
      .Field("attackCinematic01SoundEvent", &MusicControllerHive::attackCinematic01SoundEvent)
      .Field("attackCinematic02SoundEvent", &MusicControllerHive::attackCinematic02SoundEvent)
      .Field("triggerHiveMusicStop", &MusicControllerHive::triggerHiveMusicStop)
      .Field("triggerBossRoom", &MusicControllerHive::triggerBossRoom)
      .Field("triggerPhase1Start", &MusicControllerHive::triggerPhase1Start)
      .Field("triggerPhase1Stop", &MusicControllerHive::triggerPhase1Stop)
      .Field("triggerPhase2Start", &MusicControllerHive::triggerPhase2Start)
      .Field("triggerPhase3Start", &MusicControllerHive::triggerPhase3Start)
      .Field("triggerOutro", &MusicControllerHive::triggerOutro)
      .Field("attackCinematic01", &MusicControllerHive::attackCinematic01)
      .Field("attackCinematic02", &MusicControllerHive::attackCinematic02)
      .Field("bearBoss", &MusicControllerHive::bearBoss);
}

void MusicControllerHive::SubscribeAdditionalEvents() {
  if (triggerHiveMusicStop)
    Listen(triggerHiveMusicStop->enterAction, [this] { StopCurrentMusicLoop(); });
  // Posts the stop-all event instead of the current loop's own stop event, so the result does not
  // depend on which loop MusicPlayer remembers.
  if (triggerBossRoom) Listen(triggerBossRoom->enterAction, [this] { StopAllMusicImmediate(); });

  AtStartOf(triggerPhase1Start, [this] { PlayBossPhase(bossPhase01); });
  AtStartOf(triggerPhase1Stop, [this] { StopBossMusic(); });
  AtStartOf(triggerPhase2Start, [this] { PlayBossPhase(bossPhase02); });
  // Hooks endCallback, where the other cutscenes here use onAnimationStart, so this switch does
  // not come with the start of the cinematic.
  if (triggerPhase3Start)
    Listen(triggerPhase3Start->endCallback, [this] { PlayBossPhase(bossPhase03); });
  // The handler takes no phase number: whenever OnChangePhase is raised, the intense variant is
  // selected.
  if (bearBoss) Listen(bearBoss->OnChangePhase, [this] { PlayBossPhase(bossPhase03Intense); });
  AtStartOf(triggerOutro, [this] { PlayBossPhase(bossDefeated); });

  AtStartOf(attackCinematic01, [this] { PlayMusicEventOnce(attackCinematic01SoundEvent); });
  AtStartOf(attackCinematic02, [this] { PlayMusicEventOnce(attackCinematic02SoundEvent); });
}

void MusicControllerHive::OnEnvironmentChanged(CameraEnvironmentType,
                                               CameraEnvironmentType newEnvironment) {
  // An environment outside these four matches no test and leaves the switch as it was.
  if (newEnvironment == CameraEnvironmentType::Default) SetSwitchValue(outdoor);
  if (newEnvironment == CameraEnvironmentType::HiveFactory) SetSwitchValue(factory);
  if (newEnvironment == CameraEnvironmentType::HiveBackyard) SetSwitchValue(backyard);
  if (newEnvironment == CameraEnvironmentType::HiveBossRoom) SetSwitchValue(silent);
}

void MusicControllerHive::AtStartOf(CutsceneAnimationController* cutscene,
                                    std::function<void()> action) {
  if (cutscene) Listen(cutscene->onAnimationStart, std::move(action));
}

void MusicControllerHive::PlayBossPhase(const AudioSwitch& phase) {
  // std::exchange sets the flag and returns its old value, so the loop changes only if the flag
  // was still false. With phase 1 followed by phase 2, the first call gets false and starts the
  // boss loop; the second gets true and goes straight to setting bossPhase02.
  if (!std::exchange(bossMusicIsPlaying, true)) ChangeMusicLoop(bossLoopStart, bossLoopStop);
  SetSwitchValue(phase);
}

void MusicControllerHive::StopBossMusic() {
  StopCurrentMusicLoop();
  // Makes the next PlayBossPhase start the boss loop again. Left true, that call would only set a
  // switch after the loop had been stopped.
  bossMusicIsPlaying = false;
}

}  // namespace Qel
