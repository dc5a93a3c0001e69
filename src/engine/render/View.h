// A way of looking at the world: from where, through what lens, at which layers.
#pragma once

#include <array>

#include "engine/base/Bounds.h"
#include "engine/world/Layers.h"

namespace Qel {

/// The space that a view takes in.
class Frustum {
 public:
  Frustum() = default;
  explicit Frustum(const Mat4& worldToClip);

  /// May say yes for a box that only passes close by a corner.
  bool Touches(const Bounds& box) const;
  /// The same for everything that the box passes through as it moves by `sweep`.
  bool Touches(const Bounds& box, Vec3 sweep) const;
  /// Whether the box lies wholly inside, so that it touches whatever lies within it.
  bool Holds(const Bounds& box) const;

 private:
  std::array<Vec4, 6> _planes;   // facing inward
  std::array<Vec3, 6> _reaches;  // each plane's normal with every part made positive
};

struct View {
  static View Through(const Mat4& projection, Vec3 position, Quat rotation, LayerMask layers);

  Vec3 Right() const { return rotation * VEC_RIGHT; }
  Vec3 Up() const { return rotation * VEC_UP; }
  Vec3 Forward() const { return rotation * VEC_FORWARD; }
  bool HasPerspective() const { return projection[2][3] != 0; }
  bool Sees(int layer, const Bounds& box) const {
    return layers.Has(layer) && frustum.Touches(box);
  }

  Vec3 position;
  Quat rotation;
  Mat4 projection;
  Mat4 worldToClip;
  Frustum frustum;
  LayerMask layers;
};

}  // namespace Qel
