/*
 * Keeps the time, the take and the end of one posted sound, apart from any channel. Advance moves
 * it on once a frame, and the mixer then asks for the audible take, pitch and fade to open and
 * steer a channel. The position is in seconds of the sound and negative while it waits to begin.
 */
#include "engine/audio/Playback.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/output/Channel.h"
#include "engine/audio/synth/Notation.h"

namespace Qel {
namespace {

constexpr float DEFAULT_FADE = 0.15f;
constexpr float MAX_SEMITONES = 36;

}  // namespace

// The object must be alive here. `this->emitter` is needed because the parameter of the same name
// has already been moved from.
Playback::Playback(const SoundEvent& event, std::shared_ptr<Emitter> emitter, uint32_t roll,
                   float detune)
    : event(event),
      emitter(std::move(emitter)),
      isPositional(event.range > 0 && !this->emitter->object->GetInParents<NonPositional>()),
      _roll(roll),
      _detune(detune) {}

void Playback::Advance(double elapsed) {
  if (_hasEnded) return;
  if (event.loops && !emitter->object) return Stop();

  const bool hasBegun = _take.sound != nullptr;
  // A loop chooses again each frame and so follows switches and parameters; any other sound keeps
  // its first take.
  if (!hasBegun || event.loops) ChooseTake();
  if (hasBegun && pauseCount == 0) {
    const bool wasWaiting = _position < 0;
    _position += elapsed * PitchRatio();
    // A wait ends at exactly 0, so the overshoot of a long frame does not cut off the beginning:
    // -0.01 plus 0.03 gives 0.
    if (wasWaiting) _position = std::min(_position, 0.0);
  }
  // Its channel, which may have started late, plays on to the end by itself.
  _hasEnded = !event.loops && _position >= _take.sound->Length();
}

void Playback::ChooseTake() {
  const Sound::Take chosen = event.sound->Choose(emitter->values, _roll);
  if (chosen.sound == _take.sound) return;
  DropChannel(event.fade.value_or(DEFAULT_FADE));
  if (_take.sound) _takeStart = _position;
  _take = chosen;
}

void Playback::Stop(std::optional<float> fade) {
  DropChannel(fade.value_or(event.fade.value_or(DEFAULT_FADE)));
  _hasEnded = true;
}

void Playback::Seek(double seconds) {
  // The old channel plays from the old place; the mixer opens another at the new position.
  DropChannel(0);
  _position = seconds;
}

const Sound* Playback::AudibleTake() const {
  const bool isAudible = !_hasEnded && _position >= 0 && _take.sound && _take.sound->Length() > 0;
  return isAudible ? _take.sound : nullptr;
}

float Playback::PitchRatio() const {
  const float semitones = _take.pitch + _detune + event.response.Pitch(emitter->values);
  return SemitonesToRatio(Clamp(semitones, -MAX_SEMITONES, MAX_SEMITONES));
}

float Playback::FadeInTime() const {
  const bool isNewCase = _position > 0 && _position == _takeStart;
  const bool isBackdrop = _position == 0 && _take.sound->recipe && event.loops;
  if (isNewCase || isBackdrop) return event.fade.value_or(DEFAULT_FADE);
  return _position > 0 ? Channel::QUICK_FADE : 0;
}

void Playback::DropChannel(float fade) {
  if (channel) std::exchange(channel, nullptr)->FadeOut(fade);
}

}  // namespace Qel
