/*
 * Plays one clip through the AudioSystem and keeps the resulting Playback, so that it can be
 * sought, stopped and asked for its position. Starting, seeking and scheduling all go through
 * PlayFrom, where a negative position means a delay.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/world/Type.h"

namespace Qel {

void AudioSource::Describe(Type<AudioSource>& type) {
  type.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("playOnEnable", &AudioSource::playOnEnable)
      .Operation("Play", &AudioSource::Play)
      .Operation("PlayOneShot", &AudioSource::PlayOneShot)
      .Operation("Stop", &AudioSource::Stop);
}

float AudioSource::ClipLength(const AudioEvent& clip) {
  const SoundEvent* event = AudioSystem::Get().Library().Find(clip.Name());
  return event && event->sound ? static_cast<float>(event->sound->Length()) : 0;
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::PlayFrom(float seconds) {
  // Must come first: a loop that still runs on the object would be handed back by the post instead
  // of a fresh playback.
  Stop();
  _playback = Start(clip);
  if (_playback) _playback->Seek(seconds);
}

void AudioSource::PlayScheduled(double time) {
  // A moment 2.5 seconds ahead seeks to -2.5; one that has already passed gives 0, so the clip
  // starts from its beginning.
  PlayFrom(static_cast<float>(std::min(Time::RealPrecise() - time, 0.0)));
}

// The playback is not kept, so Stop and SetVolume do not reach it later.
void AudioSource::PlayOneShot(const AudioEvent& other) { Start(other); }

void AudioSource::Stop() {
  if (_playback) std::exchange(_playback, nullptr)->Stop(0);
}

bool AudioSource::IsPlaying() const { return _playback && !_playback->HasEnded(); }

float AudioSource::Position() const {
  return IsPlaying() ? static_cast<float>(std::max(_playback->Position(), 0.0)) : 0;
}

void AudioSource::SetVolume(float newVolume) {
  volume = Clamp01(newVolume);
  if (_playback) _playback->volume = volume;
}

std::shared_ptr<Playback> AudioSource::Start(const AudioEvent& event) {
  const AudioSystem::Playbacks started = AudioSystem::Get().Post(event, GetObject());
  if (started.empty()) return nullptr;
  started.back()->volume = volume;
  return started.back();
}

}  // namespace Qel
