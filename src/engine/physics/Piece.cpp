#include "engine/physics/Piece.h"

#include <algorithm>

namespace Qel {
namespace {

constexpr float TOUCHING = 2e-4f;  // a few times the rounding of positions far from the origin
constexpr float TINY = 1e-5f;
constexpr int MAX_SWEEP_ITERATIONS = 24;

struct PointPair {
  Vec3 onFirst;
  Vec3 onSecond;

  float SqrGap() const { return SqrDistance(onFirst, onSecond); }
};

PointPair NearestOnSegments(Vec3 from1, Vec3 to1, Vec3 from2, Vec3 to2) {
  const Vec3 along1 = to1 - from1, along2 = to2 - from2, between = from1 - from2;
  const float length1 = SqrLength(along1), length2 = SqrLength(along2);
  const float shared = Dot(along1, along2);
  const float lead1 = Dot(along1, between), lead2 = Dot(along2, between);
  const auto share = [](float part, float whole) {
    return whole > Square(TINY) ? Clamp01(part / whole) : 0;
  };
  const float guess = share(shared * lead2 - lead1 * length2, length1 * length2 - Square(shared));
  const float t2 = share(shared * guess + lead2, length2);
  const float t1 = share(shared * t2 - lead1, length1);
  return {from1 + along1 * t1, from2 + along2 * t2};
}

Separation SeparateFrom(const CapsulePiece& capsule, const CapsulePiece& other) {
  const PointPair nearest = NearestOnSegments(capsule.from, capsule.to, other.from, other.to);
  const float distance = std::sqrt(nearest.SqrGap());
  const Vec3 normal = distance > TINY          ? (nearest.onFirst - nearest.onSecond) / distance
                      : other.from == other.to ? VEC_RIGHT
                                               : Perpendicular(other.to - other.from);
  return {nearest.onSecond + normal * other.radius, normal,
          distance - capsule.radius - other.radius};
}

/// The squared distance to a box changes its formula only where the segment crosses the plane of a
/// face, and its slope is a straight line in between.
Vec3 NearestToBox(Vec3 from, Vec3 to, Vec3 halfSize) {
  const Vec3 along = to - from;
  const auto slopeAt = [&](float t) {
    const Vec3 point = from + along * t;
    return Dot(point - glm::clamp(point, -halfSize, halfSize), along);
  };
  float low = 0, high = 1;
  if (slopeAt(low) >= 0) return from;
  if (slopeAt(high) <= 0) return to;
  for (int axis = 0; axis < 3; ++axis) {
    if (along[axis] == 0) continue;
    for (const float face : {-halfSize[axis], halfSize[axis]}) {
      const float t = (face - from[axis]) / along[axis];
      if (t > low && t < high) (slopeAt(t) < 0 ? low : high) = t;
    }
  }
  return from + along * Lerp(low, high, InverseLerp(slopeAt(low), slopeAt(high), 0));
}

/// For a segment that reaches into the box: the nearest face that lets all of it out.
Separation ShortestWayOut(Vec3 from, Vec3 to, Vec3 halfSize) {
  Separation best{.gap = -INFINITE};
  for (int axis = 0; axis < 3; ++axis) {
    for (const float side : {1.0f, -1.0f}) {
      const Vec3 deepest = from[axis] * side < to[axis] * side ? from : to;
      const float gap = deepest[axis] * side - halfSize[axis];
      if (gap <= best.gap) continue;
      best = {glm::clamp(deepest, -halfSize, halfSize), VEC_ZERO, gap};
      best.point[axis] = halfSize[axis] * side;
      best.normal[axis] = side;
    }
  }
  return best;
}

Separation SeparateFrom(const CapsulePiece& capsule, const BoxPiece& box) {
  const Vec3 from = box.pose.ToLocal(capsule.from), to = box.pose.ToLocal(capsule.to);
  const Vec3 onAxis = NearestToBox(from, to, box.halfSize);
  const Vec3 onBox = glm::clamp(onAxis, -box.halfSize, box.halfSize);
  const Vec3 away = onAxis - onBox;
  const float distance = Length(away);
  const int facesPassed = (away.x != 0) + (away.y != 0) + (away.z != 0);
  const Separation local = distance > TOUCHING
                               ? Separation{onBox, away / distance, distance, facesPassed > 1}
                               : ShortestWayOut(from, to, box.halfSize);
  return {box.pose.ToWorld(local.point), box.pose.rotation * local.normal,
          local.gap - capsule.radius, local.isOnEdge};
}

/// Whether the point lies straight above or below the triangle. Neighbours overlap by a hair, so
/// that nothing slips between them.
bool Covers(const TrianglePiece& triangle, Vec3 point) {
  const auto isInside = [&](Vec3 from, Vec3 to) {
    const float side = Dot(Cross(to - from, point - from), triangle.normal);
    return side >= 0 || Square(side) <= Square(TOUCHING) * SqrDistance(from, to);
  };
  return isInside(triangle.a, triangle.b) && isInside(triangle.b, triangle.c) &&
         isInside(triangle.c, triangle.a);
}

Separation SeparateFrom(const CapsulePiece& capsule, const TrianglePiece& triangle) {
  const Vec3 normal = triangle.normal;
  Vec3 low = capsule.from, high = capsule.to;
  if (Dot(high - low, normal) < 0) std::swap(low, high);
  const float lowHeight = Dot(low - triangle.a, normal),
              highHeight = Dot(high - triangle.a, normal);

  const Vec3 nearestToPlane = Lerp(low, high, InverseLerp(lowHeight, highHeight, 0));
  if (Covers(triangle, nearestToPlane)) {
    const Vec3 point = nearestToPlane - normal * Dot(nearestToPlane - triangle.a, normal);
    if (highHeight < 0) return {point, -normal, -highHeight - capsule.radius};
    return {point, normal, lowHeight - capsule.radius};
  }

  const PointPair nearest =
      std::min({NearestOnSegments(low, high, triangle.a, triangle.b),
                NearestOnSegments(low, high, triangle.b, triangle.c),
                NearestOnSegments(low, high, triangle.c, triangle.a)},
               [](const PointPair& a, const PointPair& b) { return a.SqrGap() < b.SqrGap(); });
  const float distance = std::sqrt(nearest.SqrGap());
  const Vec3 away = distance > TINY ? (nearest.onFirst - nearest.onSecond) / distance : normal;
  return {nearest.onSecond, away, distance - capsule.radius, SqrDistance(away, normal) > 1e-6f};
}

std::optional<PieceHit> CastAt(const Ray& ray, float distance, const CapsulePiece& capsule) {
  const auto hit = Sweep({ray.origin, ray.origin}, ray.direction, distance, capsule);
  if (hit && hit->distance == 0 && hit->gap < 0) return std::nullopt;
  return hit;
}

std::optional<PieceHit> CastAt(const Ray& ray, float distance, const BoxPiece& box) {
  const Vec3 origin = box.pose.ToLocal(ray.origin);
  const Vec3 direction = Inverse(box.pose.rotation) * ray.direction;
  float entry = -INFINITE, exit = distance;
  Vec3 normal = VEC_ZERO;
  for (int axis = 0; axis < 3; ++axis) {
    if (direction[axis] == 0) {
      if (std::abs(origin[axis]) > box.halfSize[axis]) return std::nullopt;
      continue;
    }
    const float farFace = Sign(direction[axis]) * box.halfSize[axis];
    exit = std::min(exit, (farFace - origin[axis]) / direction[axis]);
    if (const float t = (-farFace - origin[axis]) / direction[axis]; t > entry) {
      entry = t;
      normal = VEC_ZERO;
      normal[axis] = -Sign(direction[axis]);
    }
  }
  // A ray from feet that rest on the box starts on its surface, give or take the rounding.
  if (entry < -TOUCHING || entry > exit) return std::nullopt;
  return PieceHit{{ray.At(entry), box.pose.rotation * normal}, std::max(entry, 0.0f)};
}

std::optional<PieceHit> CastAt(const Ray& ray, float distance, const TrianglePiece& triangle) {
  const float closing = -Dot(ray.direction, triangle.normal);
  if (closing <= TINY) return std::nullopt;
  const float t = Dot(ray.origin - triangle.a, triangle.normal) / closing;
  if (t < -TOUCHING || t > distance || !Covers(triangle, ray.At(t))) return std::nullopt;
  return PieceHit{{ray.At(t), triangle.normal}, std::max(t, 0.0f)};
}

// Each separating-axis test is done in the box's own space, where the box reaches as far along an
// axis as the axis's parts, made positive, weighed by its half size. Two that only touch along an
// axis lie apart there. An axis too short to have a direction parts nothing.

bool IsAxis(Vec3 axis) { return SqrLength(axis) >= TINY * TINY; }

/// How far a box about the origin reaches along an axis, either way.
float Reach(Vec3 axis, Vec3 halfSize) { return Dot(glm::abs(axis), halfSize); }

bool OverlapWith(const BoxPiece& box, const TrianglePiece& triangle) {
  const Vec3 corners[] = {box.pose.ToLocal(triangle.a), box.pose.ToLocal(triangle.b),
                          box.pose.ToLocal(triangle.c)};
  const auto apartAlong = [&](Vec3 axis) {
    if (!IsAxis(axis)) return false;
    const float first = Dot(axis, corners[0]), second = Dot(axis, corners[1]),
                third = Dot(axis, corners[2]);
    const float reach = Reach(axis, box.halfSize);
    return std::min({first, second, third}) >= reach || std::max({first, second, third}) <= -reach;
  };
  for (int axis = 0; axis < 3; ++axis) {
    const float low = std::min({corners[0][axis], corners[1][axis], corners[2][axis]});
    const float high = std::max({corners[0][axis], corners[1][axis], corners[2][axis]});
    if (low >= box.halfSize[axis] || high <= -box.halfSize[axis]) return false;
  }
  const Vec3 edges[] = {corners[1] - corners[0], corners[2] - corners[1], corners[0] - corners[2]};
  if (apartAlong(Cross(edges[0], edges[1]))) return false;
  for (const Vec3& edge : edges) {
    // The cross products with the box's own axes.
    for (const Vec3& axis :
         {Vec3(0, edge.z, -edge.y), Vec3(-edge.z, 0, edge.x), Vec3(edge.y, -edge.x, 0)}) {
      if (apartAlong(axis)) return false;
    }
  }
  return true;
}

// The faces' axes part most boxes that are apart; what they leave is looked at across the two
// boxes' edges.
bool OverlapWith(const BoxPiece& box, const BoxPiece& other) {
  const glm::mat3 turn = glm::mat3_cast(Inverse(box.pose.rotation) * other.pose.rotation);
  const Vec3 between = box.pose.ToLocal(other.pose.position);
  const auto otherReach = [&](Vec3 axis) {
    return std::abs(Dot(axis, turn[0])) * other.halfSize.x +
           std::abs(Dot(axis, turn[1])) * other.halfSize.y +
           std::abs(Dot(axis, turn[2])) * other.halfSize.z;
  };
  const auto apartAlong = [&](Vec3 axis) {
    return IsAxis(axis) &&
           std::abs(Dot(axis, between)) >= Reach(axis, box.halfSize) + otherReach(axis);
  };
  for (int axis = 0; axis < 3; ++axis) {
    Vec3 own = VEC_ZERO;
    own[axis] = 1;
    if (apartAlong(own) || apartAlong(turn[axis])) return false;
  }
  for (int axis = 0; axis < 3; ++axis) {
    const Vec3 edge = turn[axis];
    for (const Vec3& across :
         {Vec3(0, edge.z, -edge.y), Vec3(-edge.z, 0, edge.x), Vec3(edge.y, -edge.x, 0)}) {
      if (apartAlong(across)) return false;
    }
  }
  return true;
}

bool OverlapWith(const BoxPiece& box, const CapsulePiece& capsule) {
  return SeparateFrom(capsule, box).gap < 0;
}

}  // namespace

bool Overlap(const BoxPiece& box, const Piece& piece) {
  return std::visit([&](const auto& shape) { return OverlapWith(box, shape); }, piece);
}

Separation Separate(const CapsulePiece& capsule, const Piece& piece) {
  return std::visit([&](const auto& shape) { return SeparateFrom(capsule, shape); }, piece);
}

std::optional<PieceHit> Sweep(const CapsulePiece& capsule, Vec3 direction, float distance,
                              const Piece& piece) {
  const auto* triangle = std::get_if<TrianglePiece>(&piece);
  if (triangle && Dot(direction, triangle->normal) > TINY) return std::nullopt;

  // The gap between convex shapes is a convex function of the travel, so following its tangent to
  // zero never overshoots, and once it has stopped shrinking it never will again.
  float travel = 0;
  for (int i = 0; i < MAX_SWEEP_ITERATIONS && travel <= distance; ++i) {
    const Separation separation = Separate(capsule.Moved(direction * travel), piece);
    const float closing = -Dot(direction, separation.normal);
    if (closing <= TINY) break;
    if (separation.gap <= TOUCHING) return PieceHit{separation, travel};
    travel += separation.gap / closing;
  }
  return std::nullopt;
}

std::optional<PieceHit> CastRay(const Ray& ray, float distance, const Piece& piece) {
  return std::visit([&](const auto& shape) { return CastAt(ray, distance, shape); }, piece);
}

}  // namespace Qel
