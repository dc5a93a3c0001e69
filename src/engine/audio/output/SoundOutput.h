// An open sound device and the channels that are playing on it.
#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/SoundDevice.h"
#include "engine/audio/output/Channel.h"
#include "engine/audio/output/SampleBank.h"
#include "engine/audio/output/WaveWriter.h"

namespace Qel {

struct Sound;

class SoundOutput {
 public:
  /// Null, after one warning, when the device does not open.
  static std::unique_ptr<SoundOutput> Open(SoundDevice device, const std::string& soundFont);
  ~SoundOutput();

  /// Has every recipe of the sound rendered ahead of need.
  void Prepare(const Sound& sound);
  /// Plays a take from `offset` seconds. The channel lasts until it ends or has faded out.
  std::shared_ptr<Channel> Play(const Sound& take, double offset);
  void Update(float elapsed, float volume);
  /// Of the scores that are playing, in decibels.
  float LowBand();

  /// For the loopback device: the next stretch of the mix, left and right in turn.
  std::vector<float> Render(int frameCount);
  /// Only the loopback device's mix passes through the program; the speakers' is made elsewhere.
  bool CanRecord() const;
  /// What Render returns is also written there, until it is given null.
  void Record(std::unique_ptr<WaveWriter> recording) { _recording = std::move(recording); }
  int VoiceCount() const { return static_cast<int>(_channels.size()); }
  int StreamCount() { return static_cast<int>(Scores().size()); }

 private:
  struct Context;

  SoundOutput(std::unique_ptr<Context> context, std::string soundFont);
  std::vector<std::shared_ptr<ScoreChannel>> Scores();
  void FeedScores();

  std::unique_ptr<Context> _context;
  std::string _soundFont;
  SampleBank _bank;
  std::vector<std::shared_ptr<Channel>> _channels;
  std::mutex _scoresMutex;
  std::vector<std::weak_ptr<ScoreChannel>> _scores;
  std::unique_ptr<WaveWriter> _recording;
  std::jthread _feeder;  // keeps music going through a slow frame
};

}  // namespace Qel
