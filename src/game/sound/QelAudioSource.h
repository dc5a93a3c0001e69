// Wrappers of the engine's plain clip player, for scene events and animations to call.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class AudioSource;

class QelAudioSource : public QelBehaviour {
 public:
  static void Describe(Type<QelAudioSource>& type);
  void OnCreate() override { SetupComponents(); }
  void OnStart() override { volumeFactor = 1; }

  void SetupComponents();
  void SetVolumeFactor(float newVolume) { volumeFactor = newVolume; }
  void OnUpdateGlobalSFXVolume(float newSfxVolume);
  AudioSource& GetSource();

 private:
  Ref<AudioSource> audioSource;
  float baseVolume = 1;
  float volumeFactor = 1;
};

/// A clip whose opening is heard once, and whose rest repeats.
class AudioSourceLoop : public QelAudioSource {
 public:
  static void Describe(Type<AudioSourceLoop>& type);
  void OnFrame() override;

  void PlayWithIntro() { PlayFrom(0); }
  void PlayLoop() { PlayFrom(loopTime); }
  void Stop();

 private:
  void PlayFrom(float seconds);

  float loopTime = 0;  // seconds into the clip
  bool isPlaying = false;
};

}  // namespace Qel
