/*
 * Drives a plain clip player by scaling its volume and, for AudioSourceLoop, by restarting it at
 * loopTime whenever it runs out. Access goes through GetSource, which first fetches the player if
 * there is none yet.
 */
#include "game/sound/QelAudioSource.h"

#include "engine/audio/AudioSource.h"
#include "engine/world/Type.h"

namespace Qel {

void QelAudioSource::Describe(Type<QelAudioSource>& type) {
  type.Field("audioSource", &QelAudioSource::audioSource)
      .Field("baseVolume", &QelAudioSource::baseVolume)
      .Operation("SetVolumeFactor", &QelAudioSource::SetVolumeFactor)
      .Operation("OnUpdateGlobalSFXVolume", &QelAudioSource::OnUpdateGlobalSFXVolume);
}

void QelAudioSource::SetupComponents() {
  // Keeps baseVolume from being read again after SetVolume has changed it, which would make the
  // factors pile up.
  if (audioSource) return;
  audioSource = Require<AudioSource>();
  baseVolume = audioSource->Volume();
}

void QelAudioSource::OnUpdateGlobalSFXVolume(float newSfxVolume) {
  // With factors 0.5, 0.8 and 0.5 the volume is 0.2. A new volumeFactor is heard only after this
  // runs.
  GetSource().SetVolume(volumeFactor * baseVolume * newSfxVolume);
}

AudioSource& QelAudioSource::GetSource() {
  SetupComponents();
  return *audioSource;
}

void AudioSourceLoop::Describe(Type<AudioSourceLoop>& type) {
  type.Extends<QelAudioSource>()
      .Field("loopTime", &AudioSourceLoop::loopTime)
      .Operation("PlayWithIntro", &AudioSourceLoop::PlayWithIntro)
      .Operation("PlayLoop", &AudioSourceLoop::PlayLoop)
      .Operation("Stop", &AudioSourceLoop::Stop);
}

void AudioSourceLoop::OnFrame() {
  if (isPlaying && !GetSource().IsPlaying()) PlayLoop();
}

void AudioSourceLoop::Stop() {
  GetSource().Stop();
  // Without this, OnFrame would take the stop for the clip's end and restart it.
  isPlaying = false;
}

void AudioSourceLoop::PlayFrom(float seconds) {
  GetSource().PlayFrom(seconds);
  isPlaying = true;
}

}  // namespace Qel
