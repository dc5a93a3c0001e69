// A value over time, through keys joined by cubic segments.
#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace Qel {

struct Curve {
  struct Key {
    float time = 0;
    float value = 0;
    float inSlope = 0;
    float outSlope = 0;
  };
  std::vector<Key> keys;  // in order of time

  /// Straight lines between the keys; their slopes are ignored.
  static Curve Linear(std::vector<Key> keys);
  /// Rounds the corners, but rests at both ends and never overshoots a key.
  static Curve Smooth(std::vector<Key> keys);

  /// Holds its end values outside the keys; 0 without any.
  float Evaluate(float time) const;
  /// Within the segment from one key to the next, where `from.time <= time < to.time`.
  static float Between(const Key& from, const Key& to, float time) {
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    const float bend = t * (1 - t) * span * (from.outSlope * (1 - t) - to.inSlope * t);
    return SmoothStep(from.value, to.value, t) + bend;
  }
  float Duration() const { return keys.empty() ? 0 : keys.back().time; }
};

}  // namespace Qel
