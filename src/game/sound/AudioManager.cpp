/*
 * Makes temporary sound objects for a scene and keeps the mixer's pause state in step with the
 * pause menu. A carrier is instantiated from the 2D or 3D template, given its parameters, and then
 * handed an event whose end destroys it. OnCreate publishes the manager as audioManager, which
 * PostWaterSplash depends on, so it has to run before any splash is posted.
 */
#include "game/sound/AudioManager.h"

#include "engine/world/Type.h"
#include "game/menus/pause/PauseMenuManager.h"
#include "game/sound/MaterialAudioManager.h"

namespace Qel {

void EnvironmentAudioManager::Describe(Type<EnvironmentAudioManager>& type) {
  type.Field("waterSplashEvent", &EnvironmentAudioManager::waterSplashEvent)
      .Field("waterSplashIntensityParam", &EnvironmentAudioManager::waterSplashIntensityParam);
}

void EnvironmentAudioManager::PostWaterSplash(Vec3 position, float intensity) {
  // The parameter goes on the new source before the event is posted, so that the splash starts
  // with its own intensity. An intensity of 1.5 is sent as 1.
  SoundSourceInstance& source = audioManager->CreateSoundSource(position, NO_ROTATION, false);
  source.SetParam(waterSplashIntensityParam, Clamp01(intensity));
  source.PostEventAndDestroySource(waterSplashEvent);
}

void FxAudioManager::Describe(Type<FxAudioManager>& type) {
  type.Field("whooshFastEvent", &FxAudioManager::whooshFastEvent);
}

void AudioManager::Describe(Type<AudioManager>& type) {
  type.Field("soundSourceTemplate3D", &AudioManager::soundSourceTemplate3D)
      .Field("soundSourceTemplate2D", &AudioManager::soundSourceTemplate2D)
      .Field("materialManager", &AudioManager::materialManager)
      .Field("environmentManager", &AudioManager::environmentManager)
      .Field("fxManager", &AudioManager::fxManager)
      .Field("isPausedState", &AudioManager::isPausedState)
      .Field("isUnpausedState", &AudioManager::isUnpausedState)
      .Field("levelFadeInSoundEvent", &AudioManager::levelFadeInSoundEvent);
}

void AudioManager::OnCreate() {
  audioManager = this;
  // Sets a definite state at once, without waiting for the first toggle of the pause menu.
  Audio::SetState(isUnpausedState);
}

// Posted on enabling, so the fade-in sounds again if the manager is disabled and enabled later.
void AudioManager::OnEnable() { Audio::Post(levelFadeInSoundEvent, GetObject()); }

void AudioManager::OnStart() {
  PauseMenuManager::OnTogglePauseMenu.Subscribe(this, &AudioManager::OnTogglePauseMenu);
}

SoundSourceInstance& AudioManager::CreateSoundSource(Vec3 position, Quat rotation, bool is2D) {
  return Instantiate(is2D ? *soundSourceTemplate2D : *soundSourceTemplate3D, position, rotation);
}

SoundSourceInstance* AudioManager::CreateSoundEvent(const AudioEvent& event, Vec3 position,
                                                    Quat rotation, bool is2D) {
  if (!event || !soundSourceTemplate3D) return nullptr;
  SoundSourceInstance& source = CreateSoundSource(position, rotation, is2D);
  source.PostEventAndDestroySource(event);
  // The pointer is good only until the event ends, when the source destroys its object, so callers
  // must not keep it longer.
  return &source;
}

SoundSourceInstance* AudioManager::CreateSoundEvent(const AudioEvent& event, Vec3 position,
                                                    bool is2D) {
  return CreateSoundEvent(event, position, NO_ROTATION, is2D);
}

SoundSourceInstance* AudioManager::Create2DSoundEvent(const AudioEvent& event) {
  // The origin merely fills the position argument; the last argument selects the 2D template.
  return CreateSoundEvent(event, VEC_ZERO, true);
}

void AudioManager::OnTogglePauseMenu(bool isPaused) {
  Audio::SetState(isPaused ? isPausedState : isUnpausedState);
}

}  // namespace Qel
