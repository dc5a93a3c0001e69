// Turns a recipe into samples. A layer that fills a loop is made strictly periodic (whole cycles of
// every wave, filters run in from its own end), so the loop needs no cross-fade.

#include <numeric>

#include "engine/audio/synth/Notation.h"
#include "engine/audio/synth/Recipe.h"
#include "engine/audio/synth/Signal.h"
#include "engine/base/Lists.h"
#include "engine/base/Random.h"

namespace Qel {
namespace {

using Layer = Recipe::Layer;
using Source = Recipe::Source;
using Samples = std::vector<float>;

constexpr float TURN = 2 * PI;
constexpr float LOUDNESS = 0.22f, HIGHEST_PEAK = 0.85f;
constexpr size_t LOUDNESS_WINDOW = SAMPLE_RATE / 20;
constexpr int RETUNE_INTERVAL = 16;  // samples
constexpr int FILTER_RUN_IN = SAMPLE_RATE / 4;
constexpr float QUIETEST_SCATTERED = 0.45f;

/// The first two resonances of each of Recipe::VOWELS, in hertz, for a small throat.
constexpr Vec2 FORMANTS[] = {{900, 1400}, {560, 2200}, {360, 2700}, {540, 920}, {380, 800}};
constexpr float FORMANT_RESONANCE = 5;

int SampleCount(float seconds) { return RoundToInt(seconds * SAMPLE_RATE); }

/// Between evenly spaced points, for a progress of 0..1.
template <class T>
T Along(const std::vector<T>& points, float progress) {
  // With three points, a progress of 0.75 gives place 1.5, halfway from the second to the third.
  // The limits keep a progress of 1, or a single point, inside the list, which must not be empty.
  const float place = progress * (Count(points) - 1);
  const int before = std::min(static_cast<int>(place), Count(points) - 1);
  return Lerp(points[before], points[std::min(before + 1, Count(points) - 1)], place - before);
}

// Goes by the loudest of the half-overlapping windows, so silence around a short sound does not
// count. The peak limit may win: a level of 0.11 asks for a gain of 2, but a peak of 0.5 allows
// only 1.7.
void BringToLoudness(Samples& samples) {
  float loudest = 0;
  for (size_t start = 0; start < samples.size(); start += LOUDNESS_WINDOW / 2) {
    const size_t count = std::min(LOUDNESS_WINDOW, samples.size() - start);
    loudest = std::max(loudest, Level(std::span(samples).subspan(start, count)));
  }
  if (loudest == 0) return;
  const float gain = std::min(LOUDNESS / loudest, HIGHEST_PEAK / Peak(samples));
  for (float& sample : samples) sample *= gain;
}

/// A ramp with its drop rounded over two samples, which keeps high notes from aliasing.
float SawWave(float phase, float step) {
  float value = 2 * phase - 1;
  // `step` is the part of a cycle that one sample covers. At phase 0 this lifts -1 to 0, and the
  // next line brings the end of the ramp down to 0, so the two sides meet.
  if (phase < step) value += Square(1 - phase / step);
  if (phase > 1 - step) value -= Square(1 - (1 - phase) / step);
  return value;
}

float Wave(Source source, double cycles, float step, float progress) {
  const auto phaseOf = [&](double ratio, double offset = 0) {
    // `cycles` must be the running total, not its fraction: at a ratio such as 2.76, dropping
    // whole cycles would make the overtone jump.
    const double turns = cycles * ratio + offset;
    return static_cast<float>(turns - std::floor(turns));
  };
  switch (source) {
    case Source::Sine: return std::sin(TURN * phaseOf(1));
    case Source::Triangle: return 1 - 4 * std::abs(phaseOf(1, 0.25) - 0.5f);
    // Two ramps half a cycle apart cancel each other's slope and leave -1, then 1, with both edges
    // rounded.
    case Source::Square: return SawWave(phaseOf(1), step) - SawWave(phaseOf(1, 0.5), step);
    case Source::Bell: {
      // The overtones of a struck bar, the higher dying sooner.
      const float ring = Square(1 - progress);
      return std::sin(TURN * phaseOf(1)) + 0.4f * ring * std::sin(TURN * phaseOf(2.76)) +
             0.2f * Square(ring) * std::sin(TURN * phaseOf(5.4));
    }
    default: return SawWave(phaseOf(1), step);
  }
}

/// One sounding of a layer.
class Strike {
 public:
  Strike(const Layer& layer, float transposition)
      : _layer(layer), _transposition(transposition), _samples(SampleCount(layer.length)) {}

  // Gives its samples away, so a strike can be rendered once. The pitch is traced first because
  // both the oscillator and the filters read _hertz. Levelling each strike makes a layer's gain
  // mean the same for every source.
  Samples Render(Orchestra& orchestra, RandomStream& chance) && {
    if (_layer.source == Source::Play) {
      PlayPhrase(orchestra);
    } else {
      TracePitch();
      IsNoisy() ? FillWithNoise(chance) : Oscillate();
      Colour();
    }
    Shape();
    BringToLoudness(_samples);
    return std::move(_samples);
  }

 private:
  bool IsNoisy() const { return _layer.source == Source::Noise || _layer.source == Source::Rumble; }
  float Progress(int index) const { return static_cast<float>(index) / Count(_samples); }

  /// A slow sine of about that many hertz.
  float Sway(float hertz, int index) const {
    const float cycles = hertz * _layer.length;
    // In a loop the sway is rounded up to whole cycles so that its ends meet: 0.3 hertz over 4
    // seconds is 1.2 cycles and becomes 2.
    return std::sin(TURN * Progress(index) * (_layer.fillsLoop ? std::ceil(cycles) : cycles));
  }

  void PlayPhrase(Orchestra& orchestra) {
    Samples stereo(2 * _samples.size());
    // MIDI keys are whole semitones, so the transposition is rounded. Begin also drops whatever
    // the shared orchestra was playing.
    orchestra.Begin(_layer.phrase, 0, RoundToInt(_transposition));
    orchestra.Render(stereo);
    for (size_t i = 0; i < _samples.size(); ++i) _samples[i] = stereo[2 * i] + stereo[2 * i + 1];
  }

  void TracePitch() {
    _hertz.resize(_samples.size());
    // The pitch is worked out once per 16 samples and held between; the last stretch may be
    // shorter.
    for (int i = 0; i < Count(_hertz); i += RETUNE_INTERVAL) {
      const float vibrato = _layer.vibrato.y * Sway(_layer.vibrato.x, i);
      std::fill_n(&_hertz[i], std::min(RETUNE_INTERVAL, Count(_hertz) - i),
                  KeyToHertz(Along(_layer.keys, Progress(i)) + _transposition + vibrato));
    }
  }

  void FillWithNoise(RandomStream& chance) {
    for (float& sample : _samples) sample = chance.Range(-1.0f, 1.0f);
  }

  void Oscillate() {
    const double total = std::accumulate(_hertz.begin(), _hertz.end(), 0.0) / SAMPLE_RATE;
    // Bends the pitch slightly so that the loop holds whole cycles: 220.4 cycles are squeezed into
    // 220. The lower limit of 1 keeps a very slow wave from being stretched to nothing.
    const double stretch = _layer.fillsLoop ? std::max(std::round(total), 1.0) / total : 1;
    double cycles = 0;
    for (int i = 0; i < Count(_samples); ++i) {
      const double step = stretch * _hertz[i] / SAMPLE_RATE;
      _samples[i] = Wave(_layer.source, cycles, static_cast<float>(step), Progress(i));
      // Adding up the steps, rather than multiplying time by pitch, keeps the wave unbroken while
      // the pitch glides.
      cycles += step;
    }
  }

  void Colour() {
    if (_layer.source == Source::Voice) {
      std::vector<Vec2> path;
      for (const char vowel : _layer.vowels) {
        path.push_back(FORMANTS[Recipe::VOWELS.find(vowel)] / _layer.size);
      }
      const auto formant = [&](int axis) {
        return Filtered(&Filter::Bands::middle, FORMANT_RESONANCE,
                        [&](int i) { return Along(path, Progress(i))[axis]; });
      };
      // Both bands are taken from the same untouched wave before _samples is overwritten with
      // their sum.
      const Samples first = formant(0), second = formant(1);
      for (int i = 0; i < Count(_samples); ++i) _samples[i] = first[i] + second[i];
    } else if (IsNoisy()) {
      const bool isHiss = _layer.source == Source::Noise;
      _samples = Filtered(isHiss ? &Filter::Bands::middle : &Filter::Bands::low,
                          isHiss ? _layer.focus : FLAT_RESONANCE, [&](int i) { return _hertz[i]; });
    }
    // Bright hiss keeps its own octave, however low the default would cut.
    _samples = Filtered(&Filter::Bands::low, FLAT_RESONANCE, [&](int i) {
      // With a lowpass of 4000, noise around 6000 hertz is cut at 12000, and noise around 1000 at
      // 4000.
      return IsNoisy() ? std::max(_layer.lowpass, 2 * _hertz[i]) : _layer.lowpass;
    });
  }

  // In a loop the filter first runs over the tail, so at sample 0 it is in the state that the end
  // leaves behind. With 44100 samples, steps -11025 to -1 read samples 33075 to 44099; what they
  // write there is replaced when the main pass arrives. Counting from `first` ensures that the
  // filter is tuned before its first sample.
  template <class Tuning>
  Samples Filtered(float Filter::Bands::*band, float resonance, Tuning hertzAt) const {
    const int count = Count(_samples);
    const int first = _layer.fillsLoop ? -std::min(FILTER_RUN_IN, count) : 0;
    Samples result(count);
    Filter filter;
    for (int step = first; step < count; ++step) {
      const int i = step < 0 ? step + count : step;
      if ((step - first) % RETUNE_INTERVAL == 0) filter.Tune(hertzAt(i), resonance);
      result[i] = filter.Pass(_samples[i]).*band;
    }
    return result;
  }

  float Envelope(float time) const {
    constexpr float SHORTEST_DECAY = 0.004f;  // anything quicker clicks
    // The decay takes what attack and hold leave. When they use up the whole length, the last
    // 0.004 seconds still fade. Being squared, the fade is down to a quarter at its middle.
    const float decay = std::max(_layer.length - _layer.attack - _layer.hold, SHORTEST_DECAY);
    const float rise = time < _layer.attack ? time / _layer.attack : 1;
    return rise * Square(Clamp01((_layer.length - time) / decay));
  }

  void Shape() {
    for (int i = 0; i < Count(_samples); ++i) {
      // An envelope would leave a dip at the seam of a loop.
      if (!_layer.fillsLoop) _samples[i] *= Envelope(static_cast<float>(i) / SAMPLE_RATE);
      if (_layer.tremolo.y > 0) {
        // Swings between 1 - depth and 1, so a depth of 0.5 never goes below half.
        _samples[i] *= 1 - _layer.tremolo.y * (1 - Sway(_layer.tremolo.x, i)) / 2;
      }
    }
  }

  const Layer& _layer;
  float _transposition;
  Samples _samples;
  Samples _hertz;
};

}  // namespace

std::vector<float> Recipe::Render(Orchestra& orchestra) const {
  Samples mix(SampleCount(length));
  // One stream, seeded by the length, serves all layers in order. A new noise or scattered layer
  // therefore changes what the later ones draw.
  RandomStream chance(mix.size());
  for (const Layer& layer : layers) {
    for (int repeat = 0; repeat < layer.times; ++repeat) {
      float start = layer.start + repeat * layer.every;
      float transposition = repeat * layer.rise;
      float gain = layer.gain;
      // Tests whether scatter was written, not its size: a scatter of 0 still varies the time and
      // gain, but not the pitch.
      if (layer.scatter) {
        start += layer.every * chance.Value();
        transposition += *layer.scatter * chance.Range(-1.0f, 1.0f);
        gain *= chance.Range(QUIETEST_SCATTERED, 1.0f);
      }
      // What hangs over the end of a loop sounds at its start.
      size_t place = SampleCount(start);
      for (const float sample : Strike(layer, transposition).Render(orchestra, chance)) {
        // In a loop of 2 seconds, a strike of 0.3 seconds at 1.9 puts its last 0.2 at the
        // beginning.
        mix[place++ % mix.size()] += gain * sample;
      }
    }
  }
  BringToLoudness(mix);
  return mix;
}

}  // namespace Qel
