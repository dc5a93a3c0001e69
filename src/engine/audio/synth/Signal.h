// Small tools for runs of samples in -1..1.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/synth/Orchestra.h"
#include "engine/base/Math.h"

namespace Qel {

/// Two poles, in a form that stays stable while its frequency is swept.
class Filter {
 public:
  struct Bands {
    float low;
    float middle;
  };

  void Tune(float hertz, float resonance) {
    _gain = std::tan(PI * Clamp(hertz / SAMPLE_RATE, 0.0002f, 0.45f));
    _damping = 1 / resonance;
  }

  Bands Pass(float sample) {
    const float middle = (_first + _gain * (sample - _second)) / (1 + _gain * (_gain + _damping));
    const float low = _second + _gain * middle;
    _first = 2 * middle - _first;
    _second = 2 * low - _second;
    return {low, middle * _damping};
  }

 private:
  float _gain = 0;
  float _damping = 1;
  float _first = 0;
  float _second = 0;
};

/// The resonance at which a filter has no peak.
inline constexpr float FLAT_RESONANCE = 0.707f;

inline float Peak(std::span<const float> samples) {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

/// The root of the mean square.
inline float Level(std::span<const float> samples) {
  double sum = 0;
  for (const float sample : samples) sum += Square(sample);
  return samples.empty() ? 0 : static_cast<float>(std::sqrt(sum / samples.size()));
}

inline std::vector<int16_t> ToPcm(std::span<const float> samples) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    pcm[i] = static_cast<int16_t>(Clamp(samples[i], -1.0f, 1.0f) * INT16_MAX);
  }
  return pcm;
}

}  // namespace Qel
