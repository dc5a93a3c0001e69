// A plain player for one clip, which can be sought and scheduled. A clip is an event that is a
// single sound; it loops if that sound does.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/world/Component.h"

namespace Qel {

class Playback;

class AudioSource : public Component {
 public:
  static void Describe(Type<AudioSource>& type);
  /// In seconds, at its written pitch.
  static float ClipLength(const AudioEvent& clip);

  void OnEnable() override;
  void OnDisable() override { Stop(); }

  void Play() { PlayFrom(0); }
  void PlayFrom(float seconds);
  /// At that moment of Time::RealPrecise.
  void PlayScheduled(double time);
  /// Another clip, beside its own and at its volume.
  void PlayOneShot(const AudioEvent& other);
  void Stop();

  /// Also while it waits for its scheduled moment.
  bool IsPlaying() const;
  /// Seconds into the clip.
  float Position() const;
  float Volume() const { return volume; }
  void SetVolume(float newVolume);

  AudioEvent clip;

 private:
  std::shared_ptr<Playback> Start(const AudioEvent& event);

  float volume = 1;
  bool playOnEnable = false;
  std::shared_ptr<Playback> _playback;
};

}  // namespace Qel
