/*
 * Prepares key slopes for straight or rounded curves and finds the segment to evaluate. Between
 * does the cubic itself, and equal slopes at both ends of a segment make it a straight line.
 */
#include "engine/base/Curve.h"

#include "engine/base/Math.h"

namespace Qel {

Curve Curve::Linear(std::vector<Key> keys) {
  for (size_t i = 1; i < keys.size(); ++i) {
    Key &from = keys[i - 1], &to = keys[i];
    const float span = to.time - from.time;
    // Keys at the same time form a step, which has no usable slope.
    from.outSlope = to.inSlope = span > 0 ? (to.value - from.value) / span : 0;
  }
  return {std::move(keys)};
}

Curve Curve::Smooth(std::vector<Key> keys) {
  Curve curve = Linear(std::move(keys));
  for (Key& key : curve.keys) {
    // The harmonic mean of the two straight slopes keeps each segment monotonic.
    const float product = key.inSlope * key.outSlope;
    // Slopes 1 and 3 give 1.5; opposite signs give 0, which flattens a peak.
    key.inSlope = key.outSlope = product > 0 ? 2 * product / (key.inSlope + key.outSlope) : 0;
  }
  return curve;
}

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  return Between(*(next - 1), *next, time);
}

}  // namespace Qel
