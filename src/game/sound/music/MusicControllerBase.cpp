/*
 * Runs a scene's music in answer to the level loader, the camera's environment, the player's death
 * and music cosmetics. OnEnable subscribes to the cosmetics, OnStart to the rest before it starts
 * the default loop, and OnDisable drops the listener and stops the current loop. An equipped
 * cosmetic locks the shared MusicPlayer until it is unequipped.
 */
#include "game/sound/music/MusicControllerBase.h"

#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/LevelLoader.h"
#include "game/cosmetics/items/MusicCosmetic.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void MusicControllerBase::Describe(Type<MusicControllerBase>& type) {
  type.Field("defaultMusicStart", &MusicControllerBase::defaultMusicStart)
      .Field("defaultMusicStop", &MusicControllerBase::defaultMusicStop)
      .Field("startDefaultMusic", &MusicControllerBase::startDefaultMusic)
      .Operation("StartDefaultMusicLoop", &MusicControllerBase::StartDefaultMusicLoop)
      .Operation("StopCurrentMusicLoop", &MusicControllerBase::StopCurrentMusicLoop)
      .Operation("SetSwitchValue", &MusicControllerBase::SetSwitchValue)
      .Operation("PauseAllMusic", &MusicControllerBase::PauseAllMusic)
      .Operation("ResumeAllMusic", &MusicControllerBase::ResumeAllMusic)
      .Operation("StopAllMusicImmediate", &MusicControllerBase::StopAllMusicImmediate);
}

void MusicControllerBase::OnEnable() {
  // OnDisable drops the listener, so each enabling makes a new one before it listens to anything.
  _listener = std::make_unique<Referable>();
  Listen(MusicCosmetic::onEquipMusicCosmetic,
         std::bind_front(&MusicControllerBase::OnEquipMusicCosmetic, this));
  Listen(MusicCosmetic::onUnequipMusicCosmetic, [this] { OnUnequipMusicCosmetic(); });
}

void MusicControllerBase::OnStart() {
  Listen(LevelLoader::OnLevelLoaderAnimationStart, [this] { OnStartLoadLevel(); });
  if (auto* probe = FindEnvironmentProbe()) {
    Listen(probe->OnEnvironmentChanged,
           std::bind_front(&MusicControllerBase::OnEnvironmentChanged, this));
  }
  // This and Initialize come before the default loop, so that a subclass has its setup done when
  // the music starts.
  SubscribeAdditionalEvents();
  Initialize();
  if (startDefaultMusic) StartDefaultMusicLoop();
}

void MusicControllerBase::OnFrame() {
  if (!localPlayer) return;
  const bool isDead = localPlayer->IsPlayerDead();
  // Stores the new state and compares it with the old, so only a change gets through: alive, dead,
  // dead pauses once, on the second frame.
  if (isDead == std::exchange(wasPlayerDeadLastFrame, isDead)) return;
  isDead ? PauseAllMusic() : ResumeAllMusic();
}

void MusicControllerBase::OnDisable() {
  _listener.reset();
  StopCurrentMusicLoop();
}

void MusicControllerBase::OnEquipMusicCosmetic(const AudioEvent& loopStart,
                                               const AudioEvent& loopStop) {
  // While one cosmetic holds the lock, equipping another changes nothing here.
  if (!MusicPlayer::instance || MusicPlayer::instance->isLocked) return;
  StopAllMusicImmediate();
  PlayMusicLoop(loopStart, loopStop);
  // Set after the loop is started, and cleared before the change in OnUnequipMusicCosmetic, so
  // both changes are made while the player is unlocked.
  MusicPlayer::instance->isLocked = true;
}

void MusicControllerBase::OnUnequipMusicCosmetic() {
  if (!MusicPlayer::instance) return;
  MusicPlayer::instance->isLocked = false;
  ChangeMusicLoop(defaultMusicStart, defaultMusicStop);
}

void MusicControllerBase::ChangeMusicLoop(const AudioEvent& start, const AudioEvent& stop) {
  // The old loop is stopped first, so that the two do not overlap.
  StopCurrentMusicLoop();
  PlayMusicLoop(start, stop);
}

void MusicControllerBase::StartDefaultMusicLoopAfter(float seconds) {
  // The current music is left alone until the delay has passed.
  QELUtils::Invoke(*this, seconds, [this] { StartDefaultMusicLoop(); });
}

}  // namespace Qel
