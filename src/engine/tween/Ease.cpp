#include "engine/tween/Ease.h"

#include "engine/base/Math.h"

namespace Qel {
namespace {

constexpr float OVERSHOOT = 1.70158f;  // goes a tenth beyond the goal

// Each shape is written as its slow start; the other forms turn it round.

float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Quart(float t) { return Square(t * t); }
float Circ(float t) { return 1 - std::sqrt(1 - t * t); }
float Back(float t) { return t * t * (t + OVERSHOOT * (t - 1)); }

float Out(float (*shape)(float), float t) { return 1 - shape(1 - t); }
float InOut(float (*shape)(float), float t) {
  return t < 0.5f ? shape(2 * t) / 2 : 1 - shape(2 - 2 * t) / 2;
}

/// A fall and three bounces, each half as long as the one before.
float Bounce(float t) {
  float x = t * 2.75f;
  if (x < 1) return x * x;
  x -= 1;
  float length = 1;
  for (; x > length && length > 0.25f; length /= 2) x -= length;
  return 1 - x * (length - x);
}

float Elastic(float t) {
  constexpr float PERIOD = 0.3f;
  return 1 - std::exp2(-10 * t) * std::cos(t * 2 * PI / PERIOD);
}

}  // namespace

float Eased(Ease ease, float t) {
  if (t <= 0 || t >= 1) return Clamp01(t);
  switch (ease) {
    case Ease::Linear: break;
    case Ease::InQuad: return Quad(t);
    case Ease::OutQuad: return Out(Quad, t);
    case Ease::InOutQuad: return InOut(Quad, t);
    case Ease::InCubic: return Cubic(t);
    case Ease::OutCubic: return Out(Cubic, t);
    case Ease::InOutCubic: return InOut(Cubic, t);
    case Ease::InBack: return Back(t);
    case Ease::OutBack: return Out(Back, t);
    case Ease::InOutBack: return InOut(Back, t);
    case Ease::OutQuart: return Out(Quart, t);
    case Ease::OutCirc: return Out(Circ, t);
    case Ease::OutBounce: return Bounce(t);
    case Ease::OutElastic: return Elastic(t);
  }
  return t;
}

}  // namespace Qel
