// How to make one effect: a few layers of tones, noise and instrument notes. Times are in seconds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/synth/Score.h"
#include "engine/base/Math.h"

namespace Qel {

class Orchestra;

struct Recipe {
  enum class Source { Sine, Triangle, Square, Saw, Bell, Voice, Noise, Rumble, Play };
  static constexpr std::string_view VOWELS = "aeiou";

  struct Layer {
    Source source = Source::Sine;
    std::vector<float> keys;  // the pitches that it glides through
    Score phrase;

    float start = 0;
    float length = 0;
    bool fillsLoop = false;
    float gain = 1;
    float attack = 0.004f;
    float hold = 0;

    Vec2 vibrato{0};  // hertz, semitones
    Vec2 tremolo{0};  // hertz, depth
    float lowpass = 4000;
    float focus = 1;
    std::string vowels = "a";
    float size = 1;

    int times = 1;
    float every = 0;
    float rise = 0;
    std::optional<float> scatter;
  };

  /// A `loopLength` of 0 makes a sound that plays once.
  Recipe(const Node& mix, float loopLength);

  /// One channel, at the loudness that all recipes share. The same every time.
  std::vector<float> Render(Orchestra& orchestra) const;

  std::vector<Layer> layers;
  float length = 0;
  bool loops = false;
};

}  // namespace Qel
