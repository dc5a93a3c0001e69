// One number of a clip over time.
#pragma once

#include <array>

#include "engine/base/Curve.h"
#include "engine/base/Math.h"

namespace Qel {

class Node;

struct Channel {
  bool IsKeyed() const { return !curve.keys.empty(); }
  /// `phase` is 0..1 through the clip.
  float Evaluate(float phase, bool isLooping) const;
  /// The two halves of `Evaluate`, for a sampler that finds the curve's value itself.
  static float Lagged(float phase, float lag, bool isLooping) {
    if (lag == 0) return phase;
    return isLooping ? Repeat(phase - lag, 1) : InverseLerp(lag, 1, phase);
  }
  static float Gained(float value, float gain, float pivot) {
    return pivot + gain * (value - pivot);
  }

  Curve curve;     // over the phase
  float lag = 0;   // in phase
  float gain = 1;  // of the distance from `pivot`
  float pivot = 0;
};

/// Reads keys in any of their spellings. Numbers fill all four channels alike; vectors and colours
/// fill as many as they have parts.
std::array<Channel, 4> ReadChannels(const Node& node, float clipLength, bool isLooping);

}  // namespace Qel
