// A sound that has been posted and has not ended. It keeps its own time whether or not it is heard,
// so the game behaves the same with and without a device.
#pragma once

#include <memory>

#include "engine/audio/Sound.h"
#include "engine/audio/SoundValues.h"
#include "engine/base/Ref.h"

namespace Qel {

class Channel;
class Object;

/// What sounds know of their object. It outlasts the object while one of them rings on.
struct Emitter {
  Ref<Object> object;
  SoundValues values;
  Vec3 lastPosition = VEC_ZERO;
};

class Playback {
 public:
  Playback(const SoundEvent& event, std::shared_ptr<Emitter> emitter, uint32_t roll, float detune);

  /// The first call only chooses the take.
  void Advance(double elapsed);
  /// Without a time, it takes the event's own fade.
  void Stop(std::optional<float> fade = std::nullopt);
  /// Seconds into the sound; a negative time delays it.
  void Seek(double seconds);
  bool HasEnded() const { return _hasEnded; }
  double Position() const { return _position; }

  /// Null while there is nothing to hear.
  const Sound* AudibleTake() const;
  float Volume() const { return volume * _take.volume * event.response.Volume(emitter->values); }
  float PitchRatio() const;
  /// How long a channel that starts now should take to come in.
  float FadeInTime() const;
  void DropChannel(float fade);

  const SoundEvent& event;
  const std::shared_ptr<Emitter> emitter;
  const bool isPositional;
  float volume = 1;
  int pauseCount = 0;
  std::shared_ptr<Channel> channel;

 private:
  void ChooseTake();

  uint32_t _roll;
  float _detune;
  Sound::Take _take;
  double _position = 0;
  double _takeStart = 0;
  bool _hasEnded = false;
};

}  // namespace Qel
