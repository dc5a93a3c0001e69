/*
 * Builds round meshes by spinning a profile around the y axis. The shapes put a Profile together
 * with ProfileThrough and AddArc, and Revolve lays it out as a grid, with columns around and rows
 * along the profile; Tube instead sweeps circles along a line. ProfileThrough takes its normals
 * from the direction of travel, so its points must come from the bottom up, and the normals in
 * turn decide which way the triangles face. For less than a full turn, CloseArc fills the two flat
 * ends.
 */
#include "engine/base/Lists.h"
#include "engine/model/Shapes.h"
#include "engine/model/Surfaces.h"

namespace Qel {
namespace {

constexpr float PROFILE_CREASE = 55;  // degrees

/// One point of the line that is spun around y: x is its distance from the axis.
struct ProfilePoint {
  Vec2 position;
  Vec2 normal;
};
/// From the bottom up. A sharp corner is two points at one place.
using Profile = std::vector<ProfilePoint>;

/// Angles rise from -90 at the bottom of the circle to 90 at its top.
void AddArc(Profile& profile, Vec2 center, float radius, float from, float to, int pieces) {
  for (int i = 0; i <= pieces; ++i) {
    const float angle = Lerp(from, to, static_cast<float>(i) / static_cast<float>(pieces));
    // Exactly on the axis at a pole, so that the triangles without area there are dropped.
    const Vec2 normal(std::abs(angle) == 90 ? 0 : std::cos(angle * DEG_TO_RAD),
                      std::sin(angle * DEG_TO_RAD));
    profile.push_back({center + normal * radius, normal});
  }
}

// To the right of the direction of travel: going up from (1, 0) to (1, 2) gives (1, 0), away from
// the axis. Going down would face inward.
Vec2 NormalOf(Vec2 from, Vec2 to) { return Normalized(Vec2(to.y - from.y, from.x - to.x)); }

Profile ProfileThrough(const std::vector<Vec2>& points) {
  Profile profile;
  for (size_t i = 1; i < points.size(); ++i) {
    if (points[i - 1] == points[i]) continue;
    const Vec2 normal = NormalOf(points[i - 1], points[i]);
    // The last entry still carries the normal of the side before. A gentle bend blends both
    // normals into that one point; a sharper one adds a second point at the same place, so the 4
    // points of an upright cylinder become 6.
    if (!profile.empty() && Angle(profile.back().normal, normal) < PROFILE_CREASE) {
      profile.back().normal = Normalized(profile.back().normal + normal);
    } else {
      profile.push_back({points[i - 1], normal});
    }
    profile.push_back({points[i], normal});
  }
  return profile;
}

Vec3 Spun(Vec2 point, float yaw) {
  // Wrapped, so that the two ends of a full turn meet exactly.
  const float angle = Repeat(yaw, 360) * DEG_TO_RAD;
  return {point.x * std::sin(angle), point.y, point.x * std::cos(angle)};
}

/// The flat ends of something that does not go all the way round.
void CloseArc(Mesh& mesh, const Profile& profile, float arc) {
  Line section;
  for (const ProfilePoint& point : profile) {
    // Laid flat with the height as z, since the outline functions look from above. Repeated places
    // would keep Triangulate from cutting ears there.
    const Vec3 place(point.position.x, 0, point.position.y);
    const auto isHere = [&](Vec3 other) { return SqrDistance(other, place) < 1e-10f; };
    if (std::ranges::none_of(section, isHere)) section.push_back(place);
  }
  section = Clockwise(section);
  for (const auto& [a, b, c] : Triangulate(section)) {
    for (const float end : {-1.0f, 1.0f}) {
      const auto at = [&](int i) {
        // The normal points a quarter turn beyond the end: with an arc of 180, the end at yaw 90
        // faces yaw 180, away from the solid. AddFace orders the corners by it, so the same
        // triangles serve both ends.
        return Vertex{Spun({section[i].x, section[i].z}, end * arc / 2),
                      Spun({1, 0}, end * (arc / 2 + 90)), Vec2(0.5f)};
      };
      AddFace(mesh, {at(a), at(b), at(c)});
    }
  }
}

Mesh Revolve(const Profile& profile, int sides, float arc = 360) {
  std::vector<float> climbed{0};
  for (size_t i = 1; i < profile.size(); ++i) {
    climbed.push_back(climbed.back() + Distance(profile[i - 1].position, profile[i].position));
  }
  // The sides are those of a full turn: 12 with an arc of 90 leave 3 columns.
  const int columns = std::max(CeilToInt(static_cast<float>(sides) * arc / 360), 1);
  Mesh mesh;
  AddGrid(mesh, columns, Count(profile) - 1, [&](int column, int row) {
    const float u = static_cast<float>(column) / static_cast<float>(columns);
    // Centred on yaw 0, which is +z, so the seam of a full turn lies at -z.
    const float yaw = (0.5f - u) * arc;
    return Vertex{Spun(profile[row].position, yaw),
                  Spun(profile[row].normal, yaw),
                  {u, climbed[row] / climbed.back()}};
  });
  if (arc < 360) CloseArc(mesh, profile, arc);
  return mesh;
}

float ArcOf(const ShapeRequest& request) {
  return Clamp(request.options.Get("arc", 360.0f), 1.0f, 360.0f);
}

int QuarterOf(int sides) { return (sides + 3) / 4; }

}  // namespace

Mesh Shapes::Sphere(const ShapeRequest& request) {
  const Vec3 radii = request.Size<Vec3>();
  const int sides = request.Sides((radii.x + radii.y + radii.z) / 3);
  Profile profile;
  if (request.options.Get("half", false)) {
    // The flat base has its own point at the rim, with a normal facing down, so the edge to the
    // dome stays sharp.
    profile = ProfileThrough({{0, 0}, {1, 0}});
    AddArc(profile, {0, 0}, 1, 0, 90, QuarterOf(sides));
  } else {
    AddArc(profile, {0, 0}, 1, -90, 90, (sides + 1) / 2);
  }
  Mesh mesh = Revolve(profile, sides);
  // Spun as a unit sphere and stretched afterwards, so that Transform also corrects the normals
  // for unequal radii.
  Transform(mesh, PoseMatrix(VEC_ZERO, NO_ROTATION, radii));
  return mesh;
}

Mesh Shapes::Capsule(const ShapeRequest& request) {
  const Vec2 size = request.Size<Vec2>();
  // The height includes the domes: a radius of 0.5 and a height of 2 leave 0.5 either way from the
  // middle. Anything lower than two radii becomes a sphere.
  const float radius = size.x, straight = std::max(size.y / 2 - radius, 0.0f);
  const int sides = request.Sides(radius);
  Profile profile;
  AddArc(profile, {0, -straight}, radius, -90, 0, QuarterOf(sides));
  AddArc(profile, {0, straight}, radius, 0, 90, QuarterOf(sides));
  return Revolve(profile, sides);
}

Mesh Shapes::Cylinder(const ShapeRequest& request) {
  const Vec2 size = request.Size<Vec2>();
  const Vec2 bottom(size.x, -size.y / 2);
  const Vec2 top(size.x * request.options.Get("taper", 1.0f), size.y / 2);
  // Half the height is a limit too, so the bevels at top and bottom can't overlap. A taper of 0
  // leaves no room and keeps the edges sharp.
  const float radius = request.Rounding(std::min({bottom.x, top.x, top.y}));
  Profile profile = ProfileThrough({{0, bottom.y}, bottom, top, {0, top.y}});
  if (radius > 0) {
    // How far the wall's normal tips upward: radii of 1 and 0.5 over a height of 1 give 26.6
    // degrees. The lower arc ends and the upper one begins at this angle.
    const float lean = std::atan2(bottom.x - top.x, size.y) * RAD_TO_DEG;
    const int pieces = radius > 0.2f * std::min(size.x, size.y) ? 3 : 1;
    profile = {{{0, bottom.y}, {0, -1}}};
    AddArc(profile, bottom + Vec2(-radius, radius), radius, -90, lean, pieces);
    AddArc(profile, top - radius, radius, lean, 90, pieces);
    profile.push_back({{0, top.y}, {0, 1}});
  }
  return Revolve(profile, request.Sides(std::max(bottom.x, top.x)), ArcOf(request));
}

Mesh Shapes::Cone(const ShapeRequest& request) {
  const Vec2 size = request.Size<Vec2>();
  const float half = size.y / 2;
  return Revolve(ProfileThrough({{0, -half}, {size.x, -half}, {0, half}}), request.Sides(size.x));
}

Mesh Shapes::Torus(const ShapeRequest& request) {
  const Vec2 radii = request.Size<Vec2>();
  const int sides = request.Sides(radii.x + radii.y);
  Profile profile;
  AddArc(profile, {radii.x, 0}, radii.y, -180, 180, radii.y > 0.2f * radii.x ? 8 : 6);
  return Revolve(profile, sides, ArcOf(request));
}

Mesh Shapes::Lathe(const ShapeRequest& request) {
  std::vector<Vec2> points;
  float widest = 0;
  for (const Vec3& point : request.Points(Ends::Open)) {
    // Smoothing can carry the curve across the axis; clamping holds it there.
    points.emplace_back(std::max(point.x, 0.0f), point.z);
    widest = std::max(widest, point.x);
  }
  const Profile profile = ProfileThrough(points);
  if (widest == 0) request.size.FailExpecting("a profile with a radius above zero");
  return Revolve(profile, request.Sides(widest), ArcOf(request));
}

Mesh Shapes::Tube(const ShapeRequest& request) {
  const Line line = request.Points(Ends::Open);
  const int last = Count(line) - 1;

  struct Section {
    Vec3 center;
    Quat frame;  // its y runs along the tube
    float radius;
    float latitude = 0;  // in radians; the ends are domes
  };
  std::vector<Section> sections;
  Quat frame = NO_ROTATION;
  for (int i = 0; i <= last; ++i) {
    // Each frame is the one before, turned as little as can be, so the tube never twists.
    const Vec3 heading = line[std::min(i + 1, last)] - line[std::max(i - 1, 0)];
    frame = FromToRotation(frame * VEC_UP, heading) * frame;
    const float radius =
        request.Along("radius", 0.1f, static_cast<float>(i) / static_cast<float>(last));
    // A line of two points makes six circles: -90, -45 and 0 degrees at the start, then 0, 45 and
    // 90 at the end.
    const auto add = [&](std::initializer_list<float> latitudes) {
      for (const float each : latitudes) sections.push_back({line[i], frame, radius, each});
    };
    if (i == 0) add({-PI / 2, -PI / 4});
    add({0});
    if (i == last) add({PI / 4, PI / 2});
  }

  const int sides = request.Sides(std::max(sections.front().radius, sections.back().radius) / 2);
  Mesh mesh;
  AddGrid(mesh, sides, Count(sections) - 1, [&](int column, int row) {
    const Section& section = sections[row];
    const Vec2 uv = Vec2(column, row) / Vec2(sides, Count(sections) - 1);
    // In floats the cosine of 90 degrees can come out slightly below zero, which would put the tip
    // across the axis.
    const Vec2 outward(std::max(std::cos(section.latitude), 0.0f), std::sin(section.latitude));
    const Vec3 normal = section.frame * Spun(outward, (0.5f - uv.x) * 360);
    return Vertex{section.center + normal * section.radius, normal, uv};
  });
  return mesh;
}

}  // namespace Qel
