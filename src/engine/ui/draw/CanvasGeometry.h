// The rectangles and upright quads that a canvas painter cuts, joins and compares, on the canvas's
// plane.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/model/Mesh.h"

namespace Qel::CanvasGeometry {

/// The box pressed flat onto the canvas's plane.
inline Bounds Flat(const Bounds& box) { return {{Vec2(box.center), 0}, {Vec2(box.extents), 0}}; }

inline std::optional<Rect> Overlap(const Rect& a, const Rect& b) {
  const Vec2 low = glm::max(a.min, b.min), high = glm::min(a.Max(), b.Max());
  if (high.x <= low.x || high.y <= low.y) return std::nullopt;
  return Rect{low, high - low};
}

inline bool Holds(const Rect& outer, const Rect& inner) {
  return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y &&
         outer.Max().x >= inner.Max().x && outer.Max().y >= inner.Max().y;
}

/// Whether two boxes share more than an edge.
inline bool Overlaps(const Bounds& a, const Bounds& b) {
  const Vec2 gap = glm::abs(Vec2(a.center - b.center)) - Vec2(a.extents) - Vec2(b.extents);
  return gap.x < 0 && gap.y < 0;
}

/// What is left of a rectangle once another is taken out of it: up to four rectangles.
inline void Subtract(const Rect& piece, const Rect& hole, std::vector<Rect>& into) {
  const std::optional<Rect> cut = Overlap(piece, hole);
  if (!cut) return into.push_back(piece);
  const Vec2 low = piece.min, high = piece.Max(), cutLow = cut->min, cutHigh = cut->Max();
  if (cutLow.y > low.y) into.push_back({low, {piece.size.x, cutLow.y - low.y}});
  if (cutHigh.y < high.y) into.push_back({{low.x, cutHigh.y}, {piece.size.x, high.y - cutHigh.y}});
  if (cutLow.x > low.x) into.push_back({{low.x, cutLow.y}, {cutLow.x - low.x, cut->size.y}});
  if (cutHigh.x < high.x) {
    into.push_back({{cutHigh.x, cutLow.y}, {high.x - cutHigh.x, cut->size.y}});
  }
}

/// Adds a rectangle to those that hide what is drawn before them. The quarters of a rounded shape
/// join into a cross of two, and the largest come first, as they leave the fewest pieces.
inline void Hide(std::vector<Rect>& hiding, Rect rect) {
  if (std::ranges::any_of(hiding, [&](const Rect& other) { return Holds(other, rect); })) return;
  const auto joins = [&](const Rect& other) {
    const bool sideBySide = other.min.y == rect.min.y && other.size.y == rect.size.y &&
                            (other.Max().x == rect.min.x || rect.Max().x == other.min.x);
    const bool stacked = other.min.x == rect.min.x && other.size.x == rect.size.x &&
                         (other.Max().y == rect.min.y || rect.Max().y == other.min.y);
    return sideBySide || stacked || Holds(rect, other);
  };
  for (auto other = std::ranges::find_if(hiding, joins); other != hiding.end();
       other = std::ranges::find_if(hiding, joins)) {
    const Vec2 low = glm::min(rect.min, other->min);
    rect = {low, glm::max(rect.Max(), other->Max()) - low};
    hiding.erase(other);
  }
  const auto area = [](const Rect& other) { return other.size.x * other.size.y; };
  hiding.insert(std::ranges::upper_bound(hiding, area(rect), std::greater{}, area), rect);
}

/// The rectangle that four corners in order around it make, if they make one that is upright.
inline std::optional<Rect> Upright(const std::array<Vec2, 4>& corners) {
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

/// The same for a quad that lies in the canvas's plane.
inline std::optional<Rect> UprightOnCanvas(const std::array<Vertex, 4>& quad) {
  for (const Vertex& corner : quad) {
    if (corner.position.z != 0) return std::nullopt;
  }
  return Upright({Vec2(quad[0].position), Vec2(quad[1].position), Vec2(quad[2].position),
                  Vec2(quad[3].position)});
}

/// A rectangle of the canvas, from one in the object's own space, if it stays upright.
inline std::optional<Rect> OnCanvas(const Rect& rect, const Mat4& toCanvas) {
  const std::array<Vec2, 4> ends{rect.min, Vec2(rect.Max().x, rect.min.y), rect.Max(),
                                 Vec2(rect.min.x, rect.Max().y)};
  std::array<Vec2, 4> onCanvas;
  for (int i = 0; i < 4; ++i) {
    const Vec4 point = toCanvas * Vec4(ends[i], 0, 1);
    if (point.z != 0) return std::nullopt;
    onCanvas[i] = Vec2(point);
  }
  return Upright(onCanvas);
}

/// The part of an upright quad that lies in `part`: each corner keeps its place in the order
/// around, and everything that it carries is found between the quad's own corners.
inline std::array<Vertex, 4> PartOf(const std::array<Vertex, 4>& quad, const Rect& whole,
                                    const Rect& part) {
  // The corners by where they stand: bottom left, bottom right, top left, top right.
  std::array<const Vertex*, 4> at{};
  std::array<Vec2, 4> fractions;
  for (int i = 0; i < 4; ++i) {
    fractions[i] = glm::round((Vec2(quad[i].position) - whole.min) / whole.size);
    at[static_cast<int>(fractions[i].x) + 2 * static_cast<int>(fractions[i].y)] = &quad[i];
  }
  std::array<Vertex, 4> piece;
  for (int i = 0; i < 4; ++i) {
    const Vec2 point = part.min + part.size * fractions[i];
    const Vec2 t = (point - whole.min) / whole.size;
    const auto mix = [&](auto value) {
      const auto low = value(*at[0]) + (value(*at[1]) - value(*at[0])) * t.x;
      const auto high = value(*at[2]) + (value(*at[3]) - value(*at[2])) * t.x;
      return low + (high - low) * t.y;
    };
    const Vec4 color = mix([](const Vertex& corner) { return corner.color.ToVec4(); });
    piece[i] = {Vec3(point, 0),
                mix([](const Vertex& corner) { return corner.normal; }),
                mix([](const Vertex& corner) { return corner.uv; }),
                {color.r, color.g, color.b, color.a}};
  }
  return piece;
}

inline Bounds BoundsOf(const std::array<Vertex, 4>& quad) {
  Bounds cover{quad[0].position, VEC_ZERO};
  for (const Vertex& vertex : quad) cover.Encapsulate(vertex.position);
  return cover;
}

inline bool IsOpaque(const std::array<Vertex, 4>& quad) {
  return std::ranges::all_of(quad, [](const Vertex& corner) { return corner.color.a >= 1; });
}

}  // namespace Qel::CanvasGeometry
