// Gameplay keeps stick directions and horizontal velocities as 2D vectors whose y is the world's z.
// These convert between the two forms, and rearrange components.
#pragma once

#include "engine/base/Math.h"

namespace Qel {

inline Vec3 ToFlattened(Vec3 v) { return Horizontal(v); }
inline Vec2 ToFlatVector2(Vec3 v) { return {v.x, v.z}; }
inline Vec3 ToFlatVector3XZ(Vec2 v) { return {v.x, 0, v.y}; }

/// Counter-clockwise, in degrees.
inline Vec2 Rotate(Vec2 v, float angle) {
  const float sin = std::sin(angle * DEG_TO_RAD), cos = std::cos(angle * DEG_TO_RAD);
  return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

[[nodiscard]] inline Vec3 SetX(Vec3 v, float value) { return {value, v.y, v.z}; }
[[nodiscard]] inline Vec3 SetY(Vec3 v, float value) { return WithY(v, value); }
[[nodiscard]] inline Vec3 SetZ(Vec3 v, float value) { return {v.x, v.y, value}; }

/// The named components in that order: Swizzle<'x', 'z', 'y'> of (1, 2, 3) is (1, 3, 2).
template <char... AXES, class Vector>
glm::vec<sizeof...(AXES), float> Swizzle(Vector v) {
  static_assert(((AXES >= 'x' && AXES - 'x' < Vector::length()) && ...), "no such component");
  return {v[AXES - 'x']...};
}

}  // namespace Qel
