/*
 * Plays sounds through OpenAL sources. Update moves the fade, writes gain, pitch and direction to
 * the source, and leaves it to Run to play or hold. A sample waits there for its buffer from the
 * bank; a score merely notes the wish in an atomic, and Feed, perhaps on another thread, acts on
 * it while keeping a queue of short chunks filled.
 */
#include "engine/audio/output/Channel.h"

#include <AL/al.h>

#include "engine/audio/output/SampleBank.h"
#include "engine/audio/synth/Recipe.h"
#include "engine/base/Lists.h"

namespace Qel {

Channel::Channel() {
  alGenSources(1, &_source);
  alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
}

Channel::~Channel() { alDeleteSources(1, &_source); }

void Channel::FadeIn(float seconds) {
  _fade = 0;
  _fadeSeconds = std::max(seconds, QUICK_FADE);
}

void Channel::FadeOut(float seconds) {
  _isLeaving = true;
  _fadeSeconds = std::max(seconds, QUICK_FADE);
}

void Channel::Update(float elapsed) {
  const float target = _isLeaving || _mix.isPaused ? 0 : 1;
  // _fadeSeconds is the time for the whole way between 0 and 1: with 2 seconds, a frame of 0.1
  // moves the fade by 0.05, and a fade out that starts at 0.5 takes one second.
  _fade = MoveTowards(_fade, target, elapsed / _fadeSeconds);
  if (_fade == target) _fadeSeconds = QUICK_FADE;

  // The root keeps the power even through a cross-fade.
  alSourcef(_source, AL_GAIN, _mix.gain * std::sqrt(_fade));
  alSourcef(_source, AL_PITCH, _mix.pitch);
  // OpenAL looks along -z.
  alSource3f(_source, AL_POSITION, _mix.direction.x, _mix.direction.y, -_mix.direction.z);
  // A paused source runs on until its fade has reached 0, as holding it at once would click.
  Run(!_mix.isPaused || _fade > 0);
}

int Channel::State() const {
  ALint state = AL_STOPPED;
  alGetSourcei(_source, AL_SOURCE_STATE, &state);
  return state;
}

void SampleChannel::Run(bool shouldPlay) {
  if (!_hasBuffer) {
    const std::optional<unsigned> buffer = _bank.Buffer(_recipe);
    if (!buffer) return;
    _hasBuffer = true;
    alSourcei(_source, AL_BUFFER, static_cast<ALint>(*buffer));
    alSourcei(_source, AL_LOOPING, _recipe.loops);
    alSourcef(_source, AL_SEC_OFFSET, static_cast<float>(std::fmod(_offset, _recipe.length)));
  }
  const int state = State();
  // AL_STOPPED is left out, or a sound that has played to its end would start over.
  if (shouldPlay && (state == AL_INITIAL || state == AL_PAUSED)) alSourcePlay(_source);
  if (!shouldPlay && state == AL_PLAYING) alSourcePause(_source);
}

bool SampleChannel::HasEnded() const { return State() == AL_STOPPED; }

ScoreChannel::ScoreChannel(std::string soundFont, const Score& score, double offset)
    : _soundFont(std::move(soundFont)), _score(score), _offset(offset) {
  constexpr float LOW_BAND_TOP = 150;  // hertz
  alGenBuffers(Count(_buffers), _buffers.data());
  _freeBuffers.assign(_buffers.begin(), _buffers.end());
  _lowPass.Tune(LOW_BAND_TOP, FLAT_RESONANCE);
}

ScoreChannel::~ScoreChannel() {
  alSourceStop(_source);
  // OpenAL does not delete a buffer that is still attached to a source, and the base class deletes
  // the source only after this.
  alSourcei(_source, AL_BUFFER, AL_NONE);
  alDeleteBuffers(Count(_buffers), _buffers.data());
}

void ScoreChannel::Feed() {
  if (!_orchestra) {
    _orchestra = std::make_unique<Orchestra>(_soundFont);
    _orchestra->Begin(_score, _offset);
  }
  ReclaimPlayedChunks();
  while (!_freeBuffers.empty() && !_orchestra->HasFinished()) QueueChunk();
  _hasEnded = _queued.empty();

  const bool shouldPlay = _shouldPlay && !_hasEnded, isPlaying = State() == AL_PLAYING;
  // If the queue ran dry, the source has stopped by itself. The played chunks are already
  // reclaimed, so playing again starts with the new ones.
  if (shouldPlay && !isPlaying) alSourcePlay(_source);
  if (!shouldPlay && isPlaying) alSourcePause(_source);
  // Played chunks are gone from the queue, so its front is what is being heard; shouldPlay implies
  // that there is one.
  _lowBand = shouldPlay ? _queued.front().lowBand : Audio::SILENCE_DB;
}

void ScoreChannel::ReclaimPlayedChunks() {
  ALint played = 0;
  alGetSourcei(_source, AL_BUFFERS_PROCESSED, &played);
  for (; played > 0 && !_queued.empty(); --played) {
    alSourceUnqueueBuffers(_source, 1, &_queued.front().buffer);
    _freeBuffers.push_back(_queued.front().buffer);
    _queued.pop_front();
  }
}

void ScoreChannel::QueueChunk() {
  std::array<float, 2 * CHUNK_FRAMES> stereo;
  _orchestra->Render(stereo);
  const std::vector<int16_t> pcm = ToPcm(stereo);

  _queued.push_back({_freeBuffers.back(), MeasureLowBand(stereo)});
  _freeBuffers.pop_back();
  alBufferData(_queued.back().buffer, AL_FORMAT_STEREO16, pcm.data(),
               static_cast<ALsizei>(std::span(pcm).size_bytes()), SAMPLE_RATE);
  alSourceQueueBuffers(_source, 1, &_queued.back().buffer);
}

float ScoreChannel::MeasureLowBand(std::span<const float> stereo) {
  float peak = 0;
  for (size_t i = 0; i < stereo.size(); i += 2) {
    peak = std::max(peak, std::abs(_lowPass.Pass((stereo[i] + stereo[i + 1]) / 2).low));
  }
  // A peak of 0.1 gives -20 dB. Pure silence gives minus infinity, which the clamp raises to
  // SILENCE_DB.
  return Clamp(20 * std::log10(peak), Audio::SILENCE_DB, 0.0f);
}

}  // namespace Qel
