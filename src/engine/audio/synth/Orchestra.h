// Plays one score at a time on the sound font's instruments, into memory. It belongs to one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Qel {

struct Score;

inline constexpr int SAMPLE_RATE = 44100;

class Orchestra {
 public:
  /// Takes some tens of milliseconds. Without the sound font it plays silence.
  explicit Orchestra(const std::string& soundFont);
  ~Orchestra();

  /// Notes that began before `offset` seconds are left out.
  void Begin(const Score& score, double offset = 0, int transposition = 0);
  /// The next stretch, left and right in turn.
  void Render(std::span<float> stereo);
  /// Whether a score that does not loop is over and has rung out.
  bool HasFinished() const;

 private:
  struct Synth;
  struct Cue {
    int64_t frame;
    int velocity;  // 0 ends the note
    int channel;
    int key;
  };

  void PlayDueCues();

  std::unique_ptr<Synth> _synth;
  std::vector<Cue> _cues;
  size_t _nextCue = 0;
  int64_t _frame = 0;
  int64_t _length = 0;
  bool _loops = false;
};

}  // namespace Qel
