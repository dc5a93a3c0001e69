// Axis-aligned boxes, rectangles and rays.
#pragma once

#include "engine/base/Math.h"

namespace Qel {

// An axis-aligned box kept as a centre and half sizes, which must not be negative. A box with zero
// extents still counts as a point, so Encapsulate keeps the old centre inside.
struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size

  static Bounds FromSize(Vec3 center, Vec3 size) { return {center, size / 2.0f}; }
  static Bounds FromCorners(Vec3 min, Vec3 max) { return FromSize((min + max) / 2.0f, max - min); }

  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  Vec3 Size() const { return extents * 2.0f; }
  Vec3 ClosestPoint(Vec3 point) const { return glm::clamp(point, Min(), Max()); }
  bool Contains(Vec3 point) const { return Intersects({point, VEC_ZERO}); }

  bool Intersects(const Bounds& other) const {
    // Per axis, the distance between centres less both half sizes. Centres 3 apart with half sizes
    // 1 and 2 give 0, so boxes that only touch do intersect.
    const Vec3 gap = glm::abs(center - other.center) - extents - other.extents;
    return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
  }

  void Encapsulate(Vec3 point) { Encapsulate({point, VEC_ZERO}); }
  void Encapsulate(const Bounds& other) {
    *this = FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
  }

  /// The box that holds this one after a transformation.
  Bounds Transformed(const Mat4& matrix) const {
    // Absolute axis columns add up each axis's largest reach: half sizes of 1 turned 45 degrees
    // about y reach 0.707 + 0.707 = 1.414 along x.
    return {Vec3(matrix * Vec4(center, 1)), glm::abs(Vec3(matrix[0])) * extents.x +
                                                glm::abs(Vec3(matrix[1])) * extents.y +
                                                glm::abs(Vec3(matrix[2])) * extents.z};
  }
};

struct Rect {
  Vec2 min;
  Vec2 size;

  Vec2 Max() const { return min + size; }
  Vec2 Center() const { return min + size / 2.0f; }
  bool Contains(Vec2 point) const {
    // The far edges are excluded, so a point on the border of two adjoining rectangles belongs to
    // one of them.
    return point.x >= min.x && point.y >= min.y && point.x < Max().x && point.y < Max().y;
  }
  bool operator==(const Rect&) const = default;
};

struct Ray {
  Vec3 origin;
  Vec3 direction;

  Vec3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace Qel
