/*
 * Smooths, subdivides and offsets lines of points, and spans closed ones with walls and lids in a
 * Mesh. Inset and Triangulate take the left of the line as outside, so a closed line goes through
 * Clockwise before either. Triangulate answers with indices into the outline it was given, and
 * AddLid needs them together with points in that same order. PointAt and SideCount hold the
 * difference between open and joined lines.
 */
#include "engine/model/Outline.h"

#include <numeric>

#include "engine/base/Lists.h"
#include "engine/model/Surfaces.h"

namespace Qel {
namespace {

constexpr float LONGEST_MITRE = 2.5f;
constexpr float LEAST_TURN = 1e-6f;

/// Past an open end, the end itself.
Vec3 PointAt(const Line& points, int index, Ends ends) {
  // A joined line wraps: with 4 points, index -1 gives 3 and 4 gives 0. Indices may go down to
  // -count, and the line must not be empty.
  const int count = Count(points);
  return points[ends == Ends::Joined ? (index + count) % count : Clamp(index, 0, count - 1)];
}

int SideCount(const Line& points, Ends ends) { return Count(points) - (ends == Ends::Open); }

/// Positive when the three run clockwise seen from above.
float Turn(Vec3 a, Vec3 b, Vec3 c) { return Cross(b - a, c - a).y; }

/// Whether the point lies within the triangle, or so near its edges as to spoil it.
bool Covers(Vec3 a, Vec3 b, Vec3 c, Vec3 point) {
  // Holds for a clockwise triangle. The slack is on the side from c to a, the new edge that
  // cutting the ear leaves behind, so a point just beyond it still counts.
  return Turn(a, b, point) >= 0 && Turn(b, c, point) >= 0 && Turn(c, a, point) >= -LEAST_TURN;
}

bool IsEar(const Outline& outline, const std::vector<int>& left, std::array<int, 3> corners) {
  const Vec3 a = outline[corners[0]], b = outline[corners[1]], c = outline[corners[2]];
  if (Turn(a, b, c) <= LEAST_TURN) return false;
  return std::ranges::none_of(left, [&](int other) {
    return IndexOf(corners, other) < 0 && Covers(a, b, c, outline[other]);
  });
}

}  // namespace

Line Curved(const Line& points, int pieces, Ends ends) {
  Line curved;
  for (int i = 0; i < SideCount(points, ends); ++i) {
    const Vec3 from = points[i], to = PointAt(points, i + 1, ends);
    // Tangents as long as their own side never loop, however unevenly the points are spaced.
    const Vec3 along = Normalized(to - from);
    const float length = Distance(from, to);
    const Vec3 leaving =
        Normalized(Normalized(from - PointAt(points, i - 1, ends)) + along) * length;
    const Vec3 arriving =
        Normalized(Normalized(PointAt(points, i + 2, ends) - to) + along) * length;
    for (int piece = 0; piece < pieces; ++piece) {
      const float t = static_cast<float>(piece) / static_cast<float>(pieces), rest = 1 - t;
      // With the Lerp below, a cubic Hermite curve. At t = 0 the bulge is nothing, so the given
      // points stay on the line; at t = 0.5 it is an eighth of leaving minus arriving.
      const Vec3 bulge = (leaving * rest - arriving * t) * t * rest;
      curved.push_back(Lerp(from, to, t * t * (3 - 2 * t)) + bulge);
    }
  }
  // A side leaves its far point to the side after it, and the last point of an open line has none.
  if (ends == Ends::Open) curved.push_back(points.back());
  return curved;
}

Line Subdivided(const Line& points, float longest, Ends ends) {
  Line finer;
  for (int i = 0; i < SideCount(points, ends); ++i) {
    const Vec3 from = points[i], to = PointAt(points, i + 1, ends);
    // A side of 2.5 with a longest of 1 gets 3 pieces. Without the minimum, a side of no length
    // would lose its point.
    const float pieces = std::max(std::ceil(Distance(from, to) / longest), 1.0f);
    for (float piece = 0; piece < pieces; ++piece) finer.push_back(Lerp(from, to, piece / pieces));
  }
  if (ends == Ends::Open) finer.push_back(points.back());
  return finer;
}

float LengthOf(const Line& points, Ends ends) {
  float length = 0;
  for (int i = 0; i < SideCount(points, ends); ++i) {
    length += Distance(points[i], PointAt(points, i + 1, ends));
  }
  return length;
}

Vec3 Sideways(const Line& points, int index, Ends ends) {
  const Vec3 before = Normalized(Cross(points[index] - PointAt(points, index - 1, ends), VEC_UP));
  const Vec3 after = Normalized(Cross(PointAt(points, index + 1, ends) - points[index], VEC_UP));
  const Vec3 between = Normalized(before + after);
  // Dividing by the cosine of half the turn makes the mitre: 1 on a straight line, 1.41 at a right
  // angle. The last term stops it at 2.5, reached at turns of about 133 degrees.
  return between / std::max({Dot(between, before), Dot(between, after), 1 / LONGEST_MITRE});
}

Outline Clockwise(Line points) {
  float area = 0;
  // Sums twice the signed area as a fan around the origin, which need not lie inside: what falls
  // outside cancels out.
  for (int i = 0; i < Count(points); ++i) {
    area += Turn(VEC_ZERO, points[i], PointAt(points, i + 1, Ends::Joined));
  }
  if (area < 0) std::ranges::reverse(points);
  return points;
}

Outline Inset(const Outline& outline, float inward, float down) {
  Outline inset = outline;
  for (int i = 0; i < Count(outline); ++i) {
    inset[i] += VEC_DOWN * down - Sideways(outline, i, Ends::Joined) * inward;
  }
  return inset;
}

std::vector<std::array<int, 3>> Triangulate(const Outline& outline) {
  std::vector<int> left(outline.size());
  std::iota(left.begin(), left.end(), 0);
  const auto cornerAt = [&](size_t i) {
    return std::array{left[i], left[(i + 1) % left.size()], left[(i + 2) % left.size()]};
  };
  // Whether the corner at each point is an ear. Cutting one off changes the corners beside it, and
  // can only free the others, of a point that lay within them: only those are looked at again.
  enum class Ear : uint8_t { Unknown, Yes, No };
  std::vector<Ear> ears(outline.size(), Ear::Unknown);

  std::vector<std::array<int, 3>> triangles;
  while (left.size() >= 3) {
    // Cutting off the ear with the shortest base first keeps slivers away.
    std::array<int, 3> best;
    float shortest = INFINITE;
    for (size_t i = 0; i < left.size(); ++i) {
      const std::array corners = cornerAt(i);
      const float base = SqrDistance(outline[corners[0]], outline[corners[2]]);
      // The cheap test comes first: IsEar walks the remaining points, and a longer base could not
      // win anyway.
      if (base >= shortest) continue;
      Ear& ear = ears[corners[1]];
      if (ear == Ear::Unknown) ear = IsEar(outline, left, corners) ? Ear::Yes : Ear::No;
      if (ear == Ear::No) continue;
      shortest = base;
      best = corners;
    }
    if (shortest == INFINITE) {
      // Points along one straight side may be left over; they enclose nothing.
      float area = 0;
      for (size_t i = 0; i < left.size(); ++i) {
        const std::array corners = cornerAt(i);
        area += Turn(outline[left[0]], outline[corners[0]], outline[corners[1]]);
      }
      // Compares twice the area left over. Above the limit a real part of the outline has no ear
      // to cut, and the empty result tells the caller so.
      return std::abs(area) < 0.01f ? triangles : decltype(triangles){};
    }
    triangles.push_back(best);
    RemoveFirst(left, best[1]);
    ears[best[0]] = ears[best[2]] = Ear::Unknown;
    for (size_t i = 0; i < left.size(); ++i) {
      const std::array corners = cornerAt(i);
      if (ears[corners[1]] == Ear::No &&
          Covers(outline[corners[0]], outline[corners[1]], outline[corners[2]], outline[best[1]])) {
        ears[corners[1]] = Ear::Unknown;
      }
    }
  }
  return triangles;
}

void AddBand(Mesh& mesh, const Outline& upper, const Outline& lower, Color upperColor,
             Color lowerColor) {
  std::vector<float> around{0};
  for (int i = 0; i < Count(upper); ++i) {
    around.push_back(around.back() + Distance(upper[i], PointAt(upper, i + 1, Ends::Joined)));
  }
  // Row 0 is the upper outline. With normals of zero AddTriangle keeps the grid's order, which
  // faces outward for clockwise outlines; swapping the rows would turn the wall inside out.
  AddGrid(mesh, Count(upper), 1, [&](int index, int isLower) {
    const Vec3 point = PointAt(isLower ? lower : upper, index, Ends::Joined);
    return Vertex{point, VEC_ZERO, {-around[index], point.y}, isLower ? lowerColor : upperColor};
  });
}

void AddLid(Mesh& mesh, const Outline& outline, const std::vector<std::array<int, 3>>& triangles,
            Facing facing, Color color) {
  const uint32_t first = mesh.vertices.size();
  for (const Vec3& point : outline)
    mesh.vertices.push_back({point, VEC_ZERO, {point.x, point.z}, color});
  for (auto [a, b, c] : triangles) {
    // The corners are copies, so the caller's triangles stay as they are and can serve another
    // lid.
    if (facing == Facing::Down) std::swap(b, c);
    AddTriangle(mesh, first + a, first + b, first + c);
  }
}

}  // namespace Qel
