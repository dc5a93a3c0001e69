// What particles, sprites, lines and trails are drawn with.
#pragma once

#include <array>

#include "engine/render/DrawList.h"

namespace Qel {

/// Unlit and blended by alpha: what an effect has unless it names a material.
const std::shared_ptr<Material>& EffectMaterial();

/// A square one unit across, in its pose's xy plane.
std::array<Vertex, 4> UnitQuad(const Mat4& pose, Color color);

struct RibbonPoint {
  Vec3 position;
  float width;
  Color color;
};

/// A strip through the points that turns its face to the view. A picture's x runs along it.
void AddRibbon(DrawList& list, std::span<const RibbonPoint> points, const Material& material);
Bounds BoundsOf(std::span<const RibbonPoint> points, Vec3 fallback);

}  // namespace Qel
