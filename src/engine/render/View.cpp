/*
 * Builds the six planes of a view from its matrix and tests boxes against them. Each test looks at
 * one corner per plane, found from the box's centre and the plane's reach. The planes are not
 * normalized, which is enough because only the sign of a distance counts.
 */
#include "engine/render/View.h"

namespace Qel {

Frustum::Frustum(const Mat4& worldToClip) {
  const Mat4 rows = glm::transpose(worldToClip);
  for (int axis = 0; axis < 3; ++axis) {
    // A point is inside on x while -w <= x <= w, which gives one plane from each sum and
    // difference of rows.
    _planes[2 * axis] = rows[3] + rows[axis];
    _planes[2 * axis + 1] = rows[3] - rows[axis];
  }
  for (size_t i = 0; i < _planes.size(); ++i) _reaches[i] = glm::abs(Vec3(_planes[i]));
}

bool Frustum::Touches(const Bounds& box) const {
  for (size_t i = 0; i < _planes.size(); ++i) {
    const Vec4& plane = _planes[i];
    const float farthest = Dot(Vec3(plane), box.center) + Dot(_reaches[i], box.extents);
    // Written as a negation so that a NaN counts as outside.
    if (!(farthest + plane.w >= 0)) return false;
  }
  return true;
}

bool Frustum::Touches(const Bounds& box, Vec3 sweep) const {
  for (size_t i = 0; i < _planes.size(); ++i) {
    const Vec4& plane = _planes[i];
    const Vec3 normal(plane);
    const float nearest = Dot(normal, box.center) + Dot(_reaches[i], box.extents);
    // Only movement towards the inside helps, so a sweep outward adds nothing.
    if (!(nearest + std::max(Dot(normal, sweep), 0.0f) + plane.w >= 0)) return false;
  }
  return true;
}

bool Frustum::Holds(const Bounds& box) const {
  for (size_t i = 0; i < _planes.size(); ++i) {
    const Vec4& plane = _planes[i];
    const float nearest = Dot(Vec3(plane), box.center) - Dot(_reaches[i], box.extents);
    if (!(nearest + plane.w >= 0)) return false;
  }
  return true;
}

View View::Through(const Mat4& projection, Vec3 position, Quat rotation, LayerMask layers) {
  const Quat back = Inverse(rotation);
  const Mat4 worldToClip = projection * PoseMatrix(back * -position, back);
  return {position, rotation, projection, worldToClip, Frustum(worldToClip), layers};
}

}  // namespace Qel
