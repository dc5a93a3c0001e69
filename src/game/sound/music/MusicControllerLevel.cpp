/*
 * Runs a level's music: the default loop or the mission's, a jingle for each opened cage, and a
 * boss's fight. The boss's events drive the last in turn: entering the room stops the loop, the
 * start of the fight plays the boss's, and health of 0 ends it. The default then returns after a
 * delay, and with a valid mission that is the mission's loop, because Initialize has replaced the
 * default events.
 */
#include "game/sound/music/MusicControllerLevel.h"

#include "engine/world/Type.h"
#include "game/creatures/bosses/BossBase.h"
#include "game/levels/missions/MissionManager.h"
#include "game/world/cages/BearCage.h"

namespace Qel {

void MusicControllerLevel::Describe(Type<MusicControllerLevel>& type) {
  type.Extends<MusicControllerBase>()
      .Field("freeBearSoundEvent", &MusicControllerLevel::freeBearSoundEvent)
      .Field("missionLoopStart", &MusicControllerLevel::missionLoopStart)
      .Field("missionLoopStop", &MusicControllerLevel::missionLoopStop);
}

void MusicControllerLevel::SubscribeAdditionalEvents() {
  Listen(BearCage::OnAnyCageOpened, [this] { PlayRescueJingle(); });
}

void MusicControllerLevel::Initialize() {
  if (!MissionManager::IsMissionValid()) return;
  defaultMusicStart = missionLoopStart;
  defaultMusicStop = missionLoopStop;
}

void MusicControllerLevel::PlayRescueJingle() {
  PauseAllMusic();
  // Resuming is left to the jingle's end callback, so the paused music waits for as long as the
  // jingle lasts.
  PlayMusicEventOnce(freeBearSoundEvent, [this] { ResumeAllMusic(); });
}

void MusicControllerBossLevel::Describe(Type<MusicControllerBossLevel>& type) {
  type.Extends<MusicControllerLevel>()
      .Field("boss", &MusicControllerBossLevel::boss)
      .Field("bossMusicStart", &MusicControllerBossLevel::bossMusicStart)
      .Field("bossMusicStop", &MusicControllerBossLevel::bossMusicStop)
      .Field("bossTypeMusicSwitch", &MusicControllerBossLevel::bossTypeMusicSwitch)
      .Field("bossHealthParam", &MusicControllerBossLevel::bossHealthParam)
      .Field("restartMusicDelayAfterBossDefeat",
             &MusicControllerBossLevel::restartMusicDelayAfterBossDefeat);
}

void MusicControllerBossLevel::SubscribeAdditionalEvents() {
  // This override replaces the level's, so without the call a boss level would have no rescue
  // jingle.
  MusicControllerLevel::SubscribeAdditionalEvents();
  if (!boss) return;
  Listen(boss->OnEnteredBossRoomApplied, [this] { StopCurrentMusicLoop(); });
  Listen(boss->OnBossFightStartApplied, [this] { OnBossFightStart(); });
  Listen(boss->OnBossHealthUpdate, [this](int health) { OnBossHealthUpdate(health); });
}

void MusicControllerBossLevel::OnBossFightStart() {
  // Switch and parameter are set before the loop starts, so it begins with this boss's variant and
  // current health.
  SetSwitchValue(bossTypeMusicSwitch);
  SetParamValue(bossHealthParam, static_cast<float>(boss->health));
  PlayMusicLoop(bossMusicStart, bossMusicStop);
}

void MusicControllerBossLevel::OnBossHealthUpdate(int health) {
  SetParamValue(bossHealthParam, static_cast<float>(health));
  if (health != 0) return;
  StopCurrentMusicLoop();
  StartDefaultMusicLoopAfter(restartMusicDelayAfterBossDefeat);
}

}  // namespace Qel
