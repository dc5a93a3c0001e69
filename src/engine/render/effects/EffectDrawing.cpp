/*
 * Makes the shared shapes of effects: single quads from a pose, and ribbons whose cross-section is
 * worked out anew for the view being drawn. BoundsOf measures the same points without a view, so
 * it allows half the width in every direction.
 */
#include "engine/render/effects/EffectDrawing.h"

#include "engine/base/Lists.h"

namespace Qel {

const std::shared_ptr<Material>& EffectMaterial() {
  static const auto material = std::make_shared<Material>(
      Material{.shader = Shader::Unlit, .blend = Blend::Alpha, .repeats = false});
  return material;
}

std::array<Vertex, 4> UnitQuad(const Mat4& pose, Color color) {
  const Vec3 normal = -Normalized(Vec3(pose[2]));
  const auto corner = [&](Vec2 uv) {
    // Centres the square on the pose: uv (0, 0) lands at (-0.5, -0.5).
    return Vertex{pose * Vec4(uv - 0.5f, 0, 1), normal, uv, color};
  };
  return {corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})};
}

void AddRibbon(DrawList& list, std::span<const RibbonPoint> points, const Material& material) {
  const int last = Count(points) - 1;
  const auto edge = [&](int i, float v) {
    const RibbonPoint& point = points[i];
    // Taken between both neighbours, so that adjoining quads share an edge at a bend; the ends use
    // the one neighbour they have.
    const Vec3 along = points[std::min(i + 1, last)].position - points[std::max(i - 1, 0)].position;
    const Vec3 toView = Normalized(list.GetView().position - point.position);
    const Vec3 across = Normalized(Cross(Normalized(along), toView));
    const float u = static_cast<float>(i) / static_cast<float>(last);
    return Vertex{point.position + across * point.width * (v - 0.5f), toView, {u, v}, point.color};
  };
  // Fewer than two points draw nothing, which also keeps the division by `last` from meeting zero.
  for (int i = 0; i < last; ++i) {
    list.AddQuads(std::array{edge(i, 0), edge(i, 1), edge(i + 1, 1), edge(i + 1, 0)}, material);
  }
}

Bounds BoundsOf(std::span<const RibbonPoint> points, Vec3 fallback) {
  Bounds bounds{points.empty() ? fallback : points.front().position, VEC_ZERO};
  for (const RibbonPoint& point : points)
    bounds.Encapsulate({point.position, Vec3(point.width / 2)});
  return bounds;
}

}  // namespace Qel
