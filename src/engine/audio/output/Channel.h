// One sound on its way to the speakers: an OpenAL source, with fades that keep it from clicking.
#pragma once

#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/synth/Signal.h"

namespace Qel {

class SampleBank;
struct Recipe;

class Channel {
 public:
  struct Mix {
    float gain = 0;
    float pitch = 1;
    /// Towards the sound, in the listener's space; zero for the middle.
    Vec3 direction = VEC_ZERO;
    bool isPaused = false;
  };

  /// The shortest fade, in seconds.
  static constexpr float QUICK_FADE = 0.04f;

  virtual ~Channel();

  void SetMix(const Mix& mix) { _mix = mix; }
  void FadeIn(float seconds);
  void FadeOut(float seconds);
  void Update(float elapsed);
  bool IsSpent() const { return (_isLeaving && _fade == 0) || HasEnded(); }

 protected:
  Channel();

  /// Starts or holds the source, as far as there is anything to play.
  virtual void Run(bool shouldPlay) = 0;
  virtual bool HasEnded() const = 0;
  int State() const;

  unsigned _source = 0;

 private:
  Mix _mix;
  float _fade = 1;
  float _fadeSeconds = QUICK_FADE;
  bool _isLeaving = false;
};

/// Plays a recipe, as soon as the bank has rendered it.
class SampleChannel final : public Channel {
 public:
  SampleChannel(SampleBank& bank, const Recipe& recipe, double offset)
      : _bank(bank), _recipe(recipe), _offset(offset) {}

 private:
  void Run(bool shouldPlay) override;
  bool HasEnded() const override;

  SampleBank& _bank;
  const Recipe& _recipe;
  double _offset;
  bool _hasBuffer = false;
};

/// Plays a score a third of a second ahead of the speakers. Feed may run on another thread.
class ScoreChannel final : public Channel {
 public:
  ScoreChannel(std::string soundFont, const Score& score, double offset);
  ~ScoreChannel() override;

  void Feed();
  /// Of what is being heard now, in decibels.
  float LowBand() const { return _lowBand; }

 private:
  static constexpr size_t CHUNK_FRAMES = 2048;

  struct Chunk {
    unsigned buffer;
    float lowBand;
  };

  void Run(bool shouldPlay) override { _shouldPlay = shouldPlay; }
  bool HasEnded() const override { return _hasEnded; }
  void ReclaimPlayedChunks();
  void QueueChunk();
  float MeasureLowBand(std::span<const float> stereo);

  std::string _soundFont;
  const Score& _score;
  double _offset;
  std::array<unsigned, 8> _buffers{};

  // Only Feed touches these.
  std::unique_ptr<Orchestra> _orchestra;
  std::vector<unsigned> _freeBuffers;
  std::deque<Chunk> _queued;
  Filter _lowPass;

  std::atomic<bool> _shouldPlay = false;
  std::atomic<bool> _hasEnded = false;
  std::atomic<float> _lowBand = Audio::SILENCE_DB;
};

}  // namespace Qel
