/*
 * Keeps marks of where its object has been, and draws them as ribbons that take width and colour
 * from each mark's age. OnLateFrame() ages, drops and adds marks; Ribbon() makes one point of
 * each, so an index into the marks serves for the points too.
 */
#include "engine/render/effects/TrailRenderer.h"

#include "engine/render/effects/EffectDrawing.h"
#include "engine/world/Type.h"

namespace Qel {

void TrailRenderer::Describe(Type<TrailRenderer>& type) {
  type.Field("lifetime", &TrailRenderer::lifetime)
      .Field("spacing", &TrailRenderer::spacing)
      .Field("width", &TrailRenderer::width)
      .Field("color", &TrailRenderer::color)
      .Field("material", &TrailRenderer::material)
      .Field("isEmitting", &TrailRenderer::isEmitting)
      .Operation("SetEmitting", &TrailRenderer::SetEmitting)
      .Operation("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::OnDisable() {
  Drawable::OnDisable();
  Clear();
}

void TrailRenderer::OnLateFrame() {
  for (Mark& mark : _marks) mark.age += Time::Delta();
  std::erase_if(_marks, [&](const Mark& mark) { return mark.age > lifetime; });
  // After a pause, or once all marks have faded, the next mark begins a new streak.
  const bool continues = std::exchange(_wasEmitting, isEmitting) && !_marks.empty();
  if (!isEmitting) return;

  // With a spacing of 0.15, a tip 0.1 from the mark before it is replaced; at 0.15 it stays and a
  // new tip follows.
  const bool isTipShort = continues && _marks.size() > 1 && !_marks.back().beginsStreak &&
                          Distance(_marks.back().position, _marks.end()[-2].position) < spacing;
  if (isTipShort) _marks.pop_back();
  _marks.push_back({.position = GetObject().Position(), .beginsStreak = !continues});
}

std::vector<RibbonPoint> TrailRenderer::Ribbon() const {
  std::vector<RibbonPoint> ribbon;
  for (const Mark& mark : _marks) {
    const float faded = InverseLerp(0, lifetime, mark.age);
    ribbon.push_back({mark.position, width.Evaluate(faded), color.Evaluate(faded)});
  }
  return ribbon;
}

Bounds TrailRenderer::WorldBounds() const { return BoundsOf(Ribbon(), GetObject().Position()); }

void TrailRenderer::Draw(DrawList& list) {
  const std::vector<RibbonPoint> ribbon = Ribbon();
  size_t first = 0;
  for (size_t end = 1; end <= _marks.size(); ++end) {
    // The step past the last mark closes the last streak.
    if (end < _marks.size() && !_marks[end].beginsStreak) continue;
    AddRibbon(list, std::span(ribbon).subspan(first, end - first),
              material ? *material : *EffectMaterial());
    first = end;
  }
}

}  // namespace Qel
