// Cheap trigonometry for the many things that bob and sway, and a few bits of geometry.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Bounds.h"
#include "engine/world/Layers.h"

namespace Qel {

class RandomStream;

class Camera;

namespace FastMath {

inline constexpr float FULL_CIRCLE_DEGREES = 360;
inline constexpr float HALF_PI = PI / 2;
inline constexpr float DOUBLE_PI = PI * 2;
inline constexpr float GOLDEN_RATIO = 1.618034f;

/// Builds the tables. Until then Sin and Cos are exact.
void Init();
/// Radians, in steps of 0.01. The tables repeat after 6.28, a little short of a full turn.
float Sin(float x);
float Cos(float x);

/// On the unit circle in the ground plane, `x` radians from +z toward +x.
inline Vec3 GetPointOnCircle(float x) { return {std::sin(x), 0, std::cos(x)}; }
Vec3 GetRandomPointInBox(RandomStream& chance, Vec3 min, Vec3 max);
/// On the segment between the two.
Vec3 FindNearestPointOnLine(Vec3 origin, Vec3 end, Vec3 point);
/// Points spread evenly over the unit disc, from its centre outward.
std::vector<Vec2> SunflowerDistribution(int n);

/// Whether something solid lies between `pos` and `pos + dir * length`.
bool Raycast(Vec3 pos, Vec3 dir, float length, LayerMask layers);
/// Strictly inside a rectangle of the viewport, and in front of the camera.
bool IsInCameraView(const Camera& cam, Vec3 point, Rect viewRect);

/// -1..1
float PerlinNoiseAxis(float x, float y);
/// A positive value, that many representable floats nearer to zero.
float DecrementFloat(float originalValue, int binaryDecrement);
/// Wraps into 0..length; 0 for a length of 0.
inline float Repeat(float t, float length) {
  return length == 0 ? 0 : t - std::floor(t / length) * length;
}
/// On a clock that never jumps.
int64_t GetNanoTime();

}  // namespace FastMath
}  // namespace Qel
