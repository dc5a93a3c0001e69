/*
 * Answers casts and overlap questions about the colliders in PhysicsWorld, and passes settings on
 * to it. Rays are sphere casts of radius 0, and spheres are capsules of no length, so each kind of
 * question has one path that checks its input. The world offers the colliders near the way or
 * probe, and the exact test follows here. Results are ordered by distance, then by the collider's
 * serial, or by serial alone for overlaps, so they do not depend on how the search walks.
 */
#include "engine/physics/Physics.h"

#include "engine/base/Log.h"
#include "engine/physics/Dynamics.h"
#include "engine/physics/PhysicsWorld.h"

namespace Qel::Physics {
namespace {

constexpr float LONGEST_CAST = 10000;
/// A sphere smaller than this is cast as a ray.
constexpr float SMALLEST_SPHERE = 1e-3f;
/// A sphere that overlaps a collider by less than this still starts outside it.
constexpr float START_TOLERANCE = 1e-3f;
/// Bounds grown by this are surely met before anything inside them, whatever the rounding.
constexpr float BOUNDS_SLACK = 0.01f;

bool Accepts(bool isFinite) {
  if (!isFinite) Log::Error("Physics: refused a value that is not finite");
  return isFinite;
}

std::optional<PieceHit> CastAt(const PlacedShape& shape, const Ray& ray, float radius,
                               float distance) {
  const CapsulePiece sphere{ray.origin, ray.origin, radius};
  std::optional<PieceHit> nearest;
  const auto cast = [&](const Piece& piece) {
    // Each hit shortens the reach for the pieces after it, so a later hit can replace it without
    // comparing distances.
    const float reach = nearest ? nearest->distance : distance;
    const auto hit = radius < SMALLEST_SPHERE ? CastRay(ray, reach, piece)
                                              : Sweep(sphere, ray.direction, reach, piece);
    // A start 0.0005 deep in a piece still hits it, while one 0.002 deep passes it by.
    if (hit && hit->gap > -START_TOLERANCE) nearest = hit;
  };
  // By reference, which the visitor holds without a copy of its own on the heap.
  shape.ForEachPiece({sphere.GetBounds(), ray.direction * distance}, std::ref(cast));
  return nearest;
}

std::vector<Collider*> Overlapping(const ShapeSize& size, const RigidPose& pose, LayerMask layers,
                                   Triggers triggers) {
  std::vector<Collider*> found;
  // One sum tests all the numbers at once, since a NaN or an infinity in any of them carries
  // through.
  if (!Accepts(IsFinite(pose.position + size.halfSize + size.radius) && IsFinite(pose.rotation))) {
    return found;
  }
  PlacedShape probe;
  probe.Resize(size, false);
  probe.MoveTo(pose);
  if (size.kind == ShapeSize::Kind::Box && size.IsEmpty()) return found;

  PhysicsWorld& world = PhysicsWorld::Get();
  const auto test = [&](Collider& collider, const PlacedShape& shape) {
    if (world.Overlap(probe, shape)) found.push_back(&collider);
  };
  world.ForEachShape({probe.GetBounds()}, layers, triggers, std::ref(test));
  std::ranges::sort(found, {}, [](const Collider* collider) { return collider->Proxy()->serial; });
  return found;
}

}  // namespace

std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float distance, LayerMask layers,
                                  Triggers triggers) {
  return SphereCast(origin, 0, direction, distance, layers, triggers);
}

std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, LayerMask layers, Triggers triggers) {
  // The way is the whole length between the points. If they coincide, the distance is 0 and
  // nothing is hit.
  return Raycast(from, to - from, Distance(from, to), layers, triggers);
}

// The first of all the hits, found without casting at what lies wholly beyond the nearest so far:
// the colliders are taken in the order that the way reaches their bounds.
std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float distance,
                                     LayerMask layers, Triggers triggers) {
  // An infinite distance is allowed and cut down below, but NaN is refused, as it would slip
  // through the comparisons.
  if (!Accepts(IsFinite(origin + direction + radius) && !std::isnan(distance))) return std::nullopt;
  const Ray ray{origin, Normalized(direction)};
  if (ray.direction == VEC_ZERO || distance <= 0) return std::nullopt;
  // Must come before the distance is multiplied by the direction, where infinity times a zero
  // component would give NaN.
  distance = std::min(distance, LONGEST_CAST);
  radius = std::max(radius, 0.0f);

  struct Ahead {
    float entry;  // in metres
    Collider* collider;
    const PlacedShape* shape;
  };
  // Emptied for each cast but keeps its capacity. No other cast may start on this thread while
  // this one is reading it.
  thread_local std::vector<Ahead> ahead;  // only so that a cast allocates nothing
  ahead.clear();
  const SweptBounds way{{origin, Vec3(radius)}, ray.direction * distance};
  PhysicsWorld::Get().ForEachShape(
      way, layers, triggers, [&](Collider& collider, const PlacedShape& shape) {
        const Bounds& bounds = shape.GetBounds();
        const float entry = way.Entry({bounds.center, bounds.extents + BOUNDS_SLACK});
        // The entry is a share of the way, so above 1 the bounds are not reached. A share of 0.25
        // on a way of 40 is stored as 10 metres.
        if (entry <= 1) {
          ahead.push_back({entry * distance, &collider, &shape});
        }
      });
  std::ranges::sort(ahead, {}, &Ahead::entry);
  std::optional<RaycastHit> first;
  for (const Ahead& next : ahead) {
    // Entries ascend, so nothing after this can be nearer: with a hit at 5, bounds entered at 5.2
    // end the search. An equal entry is still tried, as it may win on serial.
    if (first && next.entry > first->distance) break;
    // Given the full distance and not the nearest so far, so that a tie is still found and settled
    // below.
    const auto hit = CastAt(*next.shape, ray, radius, distance);
    if (!hit) continue;
    const RaycastHit found{next.collider, hit->point, hit->normal, hit->distance};
    if (!first || std::pair(found.distance, found.collider->Proxy()->serial) <
                      std::pair(first->distance, first->collider->Proxy()->serial)) {
      first = found;
    }
  }
  return first;
}

std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float distance,
                                      LayerMask layers, Triggers triggers) {
  std::vector<RaycastHit> hits;
  if (!Accepts(IsFinite(origin + direction + radius) && !std::isnan(distance))) return hits;
  const Ray ray{origin, Normalized(direction)};
  if (ray.direction == VEC_ZERO || distance <= 0) return hits;
  distance = std::min(distance, LONGEST_CAST);
  radius = std::max(radius, 0.0f);

  PhysicsWorld::Get().ForEachShape(
      {{origin, Vec3(radius)}, ray.direction * distance}, layers, triggers,
      [&](Collider& collider, const PlacedShape& shape) {
        // Gives at most one hit per collider, on its nearest piece.
        if (const auto hit = CastAt(shape, ray, radius, distance)) {
          hits.push_back({&collider, hit->point, hit->normal, hit->distance});
        }
      });
  std::ranges::sort(hits, {}, [](const RaycastHit& hit) {
    return std::pair(hit.distance, hit.collider->Proxy()->serial);
  });
  return hits;
}

std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask layers,
                                     Triggers triggers) {
  return OverlapCapsule(center, center, radius, layers, triggers);
}

std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfSize, Quat rotation, LayerMask layers,
                                  Triggers triggers) {
  // A negative half size counts as its positive twin.
  return Overlapping({.halfSize = glm::abs(halfSize)}, {center, rotation}, layers, triggers);
}

std::vector<Collider*> OverlapCapsule(Vec3 from, Vec3 to, float radius, LayerMask layers,
                                      Triggers triggers) {
  // The capsule is laid along its own y axis and turned into place below. A radius of 0 or less
  // becomes 0.001, so that the probe keeps some volume.
  const ShapeSize size{.kind = ShapeSize::Kind::Capsule,
                       .halfSize = VEC_UP * Distance(from, to) / 2.0f,
                       .radius = std::max(radius, SMALLEST_SPHERE)};
  // Equal ends give no direction to turn toward.
  const Quat rotation = from == to ? NO_ROTATION : FromToRotation(VEC_UP, to - from);
  return Overlapping(size, {(from + to) / 2.0f, rotation}, layers, triggers);
}

Vec3 Gravity() { return PhysicsWorld::Get().GetDynamics().Gravity(); }

void SetGravity(Vec3 gravity) {
  if (Accepts(IsFinite(gravity))) PhysicsWorld::Get().GetDynamics().SetGravity(gravity);
}

bool LayersCollide(int a, int b) { return PhysicsWorld::Get().LayersCollide(a, b); }

void IgnoreLayerCollision(int a, int b, bool ignore) {
  PhysicsWorld::Get().SetLayersCollide(a, b, !ignore);
}

void IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  // Noted on both colliders, so the answer is the same whichever of them is asked.
  a.Ignore(b, ignore);
  b.Ignore(a, ignore);
}

}  // namespace Qel::Physics
