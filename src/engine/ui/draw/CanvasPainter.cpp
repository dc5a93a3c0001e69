#include "engine/ui/draw/CanvasPainter.h"

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/text/Font.h"

namespace Qel {
namespace {

const Material* MaterialOf(const Brush& brush) {
  static const Material tiled{.shader = Shader::Interface, .blend = Blend::Alpha, .hasFog = false};
  static const Material clamped{
      .shader = Shader::Interface, .blend = Blend::Alpha, .repeats = false, .hasFog = false};
  return brush.material ? brush.material : brush.repeats ? &tiled : &clamped;
}

/// What Shader::Interface reads from a vertex's normal.
Vec3 ShapeParameters(const Brush& brush, Vec2 point) {
  constexpr float SMALLEST_RADIUS = 0.25f;
  if (brush.glyphGrowth) return {*brush.glyphGrowth, 0, -1};
  if (!brush.shape) return VEC_ZERO;
  const Vec2 half = brush.shape->size / 2.0f;
  const float radius = std::max(std::min({brush.radius, half.x, half.y}), SMALLEST_RADIUS);
  return Vec3(glm::abs(point - brush.shape->Center()) - half + radius, brush.ringWidth) / radius;
}

Bounds Flat(const Bounds& box) { return {{Vec2(box.center), 0}, {Vec2(box.extents), 0}}; }

std::optional<Rect> Overlap(const Rect& a, const Rect& b) {
  const Vec2 low = glm::max(a.min, b.min), high = glm::min(a.Max(), b.Max());
  if (high.x <= low.x || high.y <= low.y) return std::nullopt;
  return Rect{low, high - low};
}

/// The rectangle that four corners in order around it make, if they make one that is upright.
std::optional<Rect> Upright(const std::array<Vec2, 4>& corners) {
  Vec2 low = corners[0], high = corners[0];
  for (const Vec2& corner : corners) {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  for (const Vec2& corner : corners) {
    const bool onSide = (corner.x == low.x || corner.x == high.x);
    const bool onEnd = (corner.y == low.y || corner.y == high.y);
    if (!onSide || !onEnd) return std::nullopt;
  }
  return Rect{low, high - low};
}

}  // namespace

void CanvasPainter::SetPlacement(const CanvasPlacement& placement) {
  Flush();
  _placement = placement;
}

void CanvasPainter::AddQuad(const std::array<Corner, 4>& corners, const Brush& brush) {
  const bool isPlain = !brush.texture && !brush.glyphGrowth && !brush.material;
  std::array<Vertex, 4> quad;
  for (int i = 0; i < 4; ++i) {
    const auto& [position, uv, color] = corners[i];
    quad[i] = {_placement.toCanvas * Vec4(position, 1), ShapeParameters(brush, position),
               isPlain ? Font::WHITE_UV : uv, color.WithAlpha(color.a * _placement.alpha)};
  }
  Bounds cover{quad[0].position, VEC_ZERO};
  for (const Vertex& vertex : quad) cover.Encapsulate(vertex.position);
  if (IsClippedAway(cover)) return;

  Extend({brush.texture || brush.material ? brush.texture : Font::Get().Atlas(), MaterialOf(brush),
          _placement.clip},
         cover);
  _run.corners.insert(_run.corners.end(), quad.begin(), quad.end());
  if (isPlain) AddCover(corners, brush);
}

void CanvasPainter::AddCover(const std::array<Corner, 4>& corners, const Brush& brush) {
  if (brush.ringWidth > 0 || _placement.alpha < 1) return;
  for (const Corner& corner : corners) {
    if (corner.color.a < 1) return;
  }
  std::optional<Rect> inside = Upright({Vec2(corners[0].position), Vec2(corners[1].position),
                                        Vec2(corners[2].position), Vec2(corners[3].position)});
  // A rounded shape is solid everywhere but within its radius of the edge.
  if (inside && brush.shape) {
    const float radius = std::min({brush.radius, brush.shape->size.x / 2, brush.shape->size.y / 2});
    inside = Overlap(*inside, {brush.shape->min + radius, brush.shape->size - 2 * radius});
  }
  if (!inside) return;

  std::array<Vec2, 4> onCanvas;
  const std::array<Vec2, 4> ends{inside->min, Vec2(inside->Max().x, inside->min.y), inside->Max(),
                                 Vec2(inside->min.x, inside->Max().y)};
  for (int i = 0; i < 4; ++i) onCanvas[i] = Vec2(_placement.toCanvas * Vec4(ends[i], 0, 1));
  inside = Upright(onCanvas);
  if (inside && _placement.clip) inside = Overlap(*inside, *_placement.clip);
  if (inside) _covers.push_back(*inside);
}

void CanvasPainter::AddModel(const Renderer& renderer) {
  if (!renderer.GetMesh()) return;
  const Bounds cover = renderer.GetMesh()->bounds.Transformed(_placement.toCanvas);
  if (IsClippedAway(cover)) return;
  Extend({nullptr, nullptr, _placement.clip}, cover);
  _run.models.emplace_back(&renderer, _placement.toCanvas);
}

bool CanvasPainter::IsClippedAway(const Bounds& cover) const {
  const std::optional<Rect>& clip = _placement.clip;
  return clip && !Flat(cover).Intersects(Bounds::FromSize({clip->Center(), 0}, {clip->size, 0}));
}

void CanvasPainter::Extend(const Kind& kind, const Bounds& cover) {
  if (kind != _run.kind) Flush();
  if (_run.covers.empty()) _run.covers.push_back(Flat(cover));
  _run.covers.front().Encapsulate(Flat(cover));
  _run.kind = kind;
}

void CanvasPainter::Flush() {
  if (_run.covers.empty()) return;
  const auto overlaps = [&](const Bounds& cover) { return cover.Intersects(_run.covers.front()); };
  const auto limit = std::find_if(_batches.rbegin(), _batches.rend(), [&](const Batch& batch) {
    return batch.kind == _run.kind || std::ranges::any_of(batch.covers, overlaps);
  });
  Batch& batch = limit != _batches.rend() && limit->kind == _run.kind
                     ? *limit
                     : _batches.emplace_back(Batch{_run.kind, {}, {}, {}});

  const auto moveOver = [](auto& from, auto& to) {
    to.insert(to.end(), from.begin(), from.end());
    from.clear();
  };
  moveOver(_run.covers, batch.covers);
  moveOver(_run.corners, batch.corners);
  moveOver(_run.models, batch.models);
}

void CanvasPainter::Submit(DrawList& list, const Mat4& canvasToWorld) {
  Flush();
  for (const Batch& batch : _batches) {
    const auto& [texture, material, clip] = batch.kind;
    list.SetSpace({canvasToWorld, clip});
    if (material) list.AddQuads(batch.corners, *material, texture);
    for (const auto& [renderer, matrix] : batch.models) renderer->DrawAt(list, matrix);
  }
  list.SetSpace({canvasToWorld, std::nullopt});
  for (const Rect& cover : _covers) list.AddCover(cover);
}

}  // namespace Qel
