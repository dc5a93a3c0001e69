// A scene's sound service, reached as `audioManager`: it makes one-shot sounds that clean up after
// themselves, and tells the mixer when the game is paused.
#pragma once

#include "game/sound/SoundSourceInstance.h"

namespace Qel {

class MaterialAudioManager;

class EnvironmentAudioManager : public QelBehaviour {
 public:
  static void Describe(Type<EnvironmentAudioManager>& type);
  /// The intensity is 0..1.
  void PostWaterSplash(Vec3 position, float intensity);

 private:
  AudioEvent waterSplashEvent;
  AudioParam waterSplashIntensityParam;
};

class FxAudioManager : public QelBehaviour {
 public:
  static void Describe(Type<FxAudioManager>& type);
  void PostWhooshFast(Object& sourceObject) { Audio::Post(whooshFastEvent, sourceObject); }

 private:
  AudioEvent whooshFastEvent;
};

class AudioManager : public QelBehaviour {
 public:
  static void Describe(Type<AudioManager>& type);
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;

  /// A silent carrier, for a sound that needs its switches set first.
  SoundSourceInstance& CreateSoundSource(Vec3 position, Quat rotation, bool is2D);
  /// Null for an empty event, and without the positional template.
  SoundSourceInstance* CreateSoundEvent(const AudioEvent& event, Vec3 position, Quat rotation,
                                        bool is2D);
  SoundSourceInstance* CreateSoundEvent(const AudioEvent& event, Vec3 position, bool is2D = false);
  SoundSourceInstance* Create2DSoundEvent(const AudioEvent& event);

  MaterialAudioManager& GetMaterialManager() const { return *materialManager; }
  EnvironmentAudioManager& GetEnvironmentManager() const { return *environmentManager; }
  FxAudioManager& GetFxManager() const { return *fxManager; }

  void OnTogglePauseMenu(bool isPaused);

  Ref<MaterialAudioManager> materialManager;
  Ref<EnvironmentAudioManager> environmentManager;
  Ref<FxAudioManager> fxManager;

 private:
  Ref<SoundSourceInstance> soundSourceTemplate3D;
  Ref<SoundSourceInstance> soundSourceTemplate2D;
  AudioState isPausedState;
  AudioState isUnpausedState;
  AudioEvent levelFadeInSoundEvent;
};

}  // namespace Qel
