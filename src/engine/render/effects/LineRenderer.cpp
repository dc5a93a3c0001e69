/*
 * Turns a list of points into a ribbon, in world space whichever space the points are in. The
 * ribbon is rebuilt for each bounds query and each draw, so changes to the points or the object's
 * pose need no notice.
 */
#include "engine/render/effects/LineRenderer.h"

#include "engine/render/effects/EffectDrawing.h"
#include "engine/world/Type.h"

namespace Qel {

void LineRenderer::Describe(Type<LineRenderer>& type) {
  type.Field("points", &LineRenderer::points)
      .Field("usesWorldSpace", &LineRenderer::usesWorldSpace)
      .Field("width", &LineRenderer::width)
      .Field("color", &LineRenderer::color)
      .Field("material", &LineRenderer::material);
}

std::vector<RibbonPoint> LineRenderer::Ribbon() const {
  std::vector<RibbonPoint> ribbon;
  for (const Vec3& point : points) {
    // The ribbon's size so far is this point's index: of five points, the second lies at 0.25.
    const float along = InverseLerp(0, points.size() - 1, ribbon.size());
    ribbon.push_back({usesWorldSpace ? point : GetObject().TransformPoint(point),
                      width.Evaluate(along), color.Evaluate(along)});
  }
  return ribbon;
}

Bounds LineRenderer::WorldBounds() const { return BoundsOf(Ribbon(), GetObject().Position()); }

void LineRenderer::Draw(DrawList& list) {
  AddRibbon(list, Ribbon(), material ? *material : *EffectMaterial());
}

}  // namespace Qel
