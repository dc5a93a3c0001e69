// One number of a clip over time.
#pragma once

#include <array>

#include "engine/base/Curve.h"

namespace Qel {

class Node;

struct Channel {
  bool IsKeyed() const { return !curve.keys.empty(); }
  /// `phase` is 0..1 through the clip.
  float Evaluate(float phase, bool isLooping) const;

  Curve curve;     // over the phase
  float lag = 0;   // in phase
  float gain = 1;  // of the distance from `pivot`
  float pivot = 0;
};

/// Reads keys in any of their spellings. Numbers fill all four channels alike; vectors and colours
/// fill as many as they have parts.
std::array<Channel, 4> ReadChannels(const Node& node, float clipLength, bool isLooping);

}  // namespace Qel
