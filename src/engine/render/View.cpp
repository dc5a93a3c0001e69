#include "engine/render/View.h"

namespace Qel {

Frustum::Frustum(const Mat4& worldToClip) {
  const Mat4 rows = glm::transpose(worldToClip);
  for (int axis = 0; axis < 3; ++axis) {
    _planes[2 * axis] = rows[3] + rows[axis];
    _planes[2 * axis + 1] = rows[3] - rows[axis];
  }
}

bool Frustum::Touches(const Bounds& box) const {
  return std::ranges::all_of(_planes, [&](const Vec4& plane) {
    const Vec3 normal(plane);
    return Dot(normal, box.center) + Dot(glm::abs(normal), box.extents) + plane.w >= 0;
  });
}

bool Frustum::Touches(const Bounds& box, Vec3 sweep) const {
  return std::ranges::all_of(_planes, [&](const Vec4& plane) {
    const Vec3 normal(plane);
    const float nearest = Dot(normal, box.center) + Dot(glm::abs(normal), box.extents);
    return nearest + std::max(Dot(normal, sweep), 0.0f) + plane.w >= 0;
  });
}

View View::Through(const Mat4& projection, Vec3 position, Quat rotation, LayerMask layers) {
  const Quat back = Inverse(rotation);
  const Mat4 worldToClip = projection * PoseMatrix(back * -position, back);
  return {position, rotation, projection, worldToClip, Frustum(worldToClip), layers};
}

}  // namespace Qel
