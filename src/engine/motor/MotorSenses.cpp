#include "engine/motor/MotorSenses.h"

#include <tuple>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Qel {
namespace {

/// A piece is only grazed unless, going on for this far, the capsule would sink in this deep.
constexpr float GRAZE_REACH = 1;
constexpr float GRAZE_DEPTH = 0.01f;
/// An overlap this shallow is rounding, and correcting it would be jitter.
constexpr float RESTING_DEPTH = 0.002f;
/// At a seam, the face counts as nearer than its neighbour's edge by this much.
constexpr float FACE_PRECEDENCE = 0.002f;

/// How far behind an edge its top is looked for: just behind a sharp one, then behind a bevel.
constexpr float TREAD_INSETS[] = {0.02f, 0.15f};
constexpr float TREAD_ABOVE = 0.25f;
constexpr float TREAD_BELOW = 0.04f;
constexpr float DEEPEST_BURIAL = 20;

}  // namespace

Rigidbody* LooseBodyOf(const Collider& collider) {
  Rigidbody* body = collider.AttachedBody();
  return body && !body->IsKinematic() ? body : nullptr;
}

bool MotorSenses::IsWalkable(Vec3 normal) const {
  constexpr float ROUNDING = 1e-4f;
  return Dot(normal, Up()) >= std::cos(_motor.maxSlope * DEG_TO_RAD) - ROUNDING;
}

CapsulePiece MotorSenses::CapsuleAt(Vec3 feet) const {
  const Vec3 up = Up();
  return {feet + up * _motor.radius, feet + up * (_motor.height - _motor.radius), _motor.radius};
}

bool MotorSenses::IsSolid(Collider& collider) const {
  if (_overlooked && collider.AttachedBody() == _overlooked) return false;
  bool isSolid = true;
  Tell([&](IMotorController& brain) { isSolid = brain.IsColliderSolidForMotor(collider); });
  return isSolid;
}

template <class Test>
std::vector<MotorHit> MotorSenses::Gather(const SweptBounds& space, const Test& test) const {
  // The index finds colliders in an order of its own, so hits as near as each other go by
  // collider and then by piece.
  struct Ranked {
    std::tuple<float, int, int> rank;
    MotorHit hit;
  };
  thread_local std::vector<Ranked> found;  // only so that a search allocates little
  found.clear();
  const auto search = [&](Collider& collider, const Piece& given, int piece) {
    if (collider.GetObject().IsWithin(_motor.GetObject())) return;
    if (const std::optional<PieceHit> hit = test(given)) {
      const float distance = hit->distance + (hit->isOnEdge ? FACE_PRECEDENCE : 0);
      found.push_back({{distance, collider.Serial(), piece}, {*hit, &collider}});
    }
  };
  PhysicsWorld::Get().ForEachPiece(space, _motor.collidableLayers, _motor._nearby,
                                   std::ref(search));
  std::ranges::sort(found, {}, &Ranked::rank);
  std::vector<MotorHit> hits;
  hits.reserve(found.size());
  for (const Ranked& ranked : found) hits.push_back(ranked.hit);
  // The controller is asked only now, because it may do anything to the world.
  std::erase_if(hits, [&](const MotorHit& hit) { return !IsSolid(*hit.collider); });
  return hits;
}

std::vector<MotorHit> MotorSenses::SweepAll(Vec3 feet, Vec3 direction, float distance) const {
  const CapsulePiece capsule = CapsuleAt(feet);
  const CapsulePiece core{capsule.from, capsule.to, capsule.radius - GRAZE_DEPTH};
  Bounds bounds = capsule.GetBounds();
  bounds.extents += RESTING_DEPTH;
  return Gather({bounds, direction * distance}, [&](const Piece& piece) {
    const auto hit = Sweep(capsule, direction, distance, piece);
    const bool sinksIn = hit && Sweep(core.Moved(direction * hit->distance), direction,
                                      std::max(distance, GRAZE_REACH), piece);
    constexpr float SLIGHTEST_APPROACH = 1e-3f;
    return sinksIn && -Dot(direction, hit->normal) > SLIGHTEST_APPROACH ? hit : std::nullopt;
  });
}

std::optional<MotorHit> MotorSenses::SweepFirst(Vec3 feet, Vec3 direction, float distance) const {
  const std::vector<MotorHit> hits = SweepAll(feet, direction, distance);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::optional<MotorHit> MotorSenses::DeepestOverlap(Vec3 feet) const {
  const CapsulePiece capsule = CapsuleAt(feet);
  const auto overlap = [&](const Piece& piece) -> std::optional<PieceHit> {
    Separation separation = Separate(capsule, piece);
    if (separation.gap > -RESTING_DEPTH) return std::nullopt;
    const float rank = separation.gap;
    const auto* triangle = std::get_if<TrianglePiece>(&piece);
    if (triangle && Dot(separation.normal, triangle->normal) < 0) {
      // Behind a face. Just behind, the way out is through it; otherwise it is none of our
      // business.
      if (separation.isOnEdge || separation.gap > -capsule.radius / 2) return std::nullopt;
      separation.normal = triangle->normal;
      separation.gap = -2 * capsule.radius - separation.gap;
    }
    return PieceHit{separation, rank};
  };
  for (const MotorHit& hit : Gather({capsule.GetBounds()}, overlap)) {
    if (IsWalkable(hit.normal) || !LooseBodyOf(*hit.collider)) return hit;
  }
  return std::nullopt;
}

std::optional<Vec3> MotorSenses::SurfaceAbove(Vec3 feet) const {
  const Vec3 middle = feet + Up() * _motor.height / 2.0f;
  const auto facesToward = [&](Vec3 direction) {
    const auto eitherSide = [&](const Piece& piece) -> std::optional<PieceHit> {
      const auto* triangle = std::get_if<TrianglePiece>(&piece);
      if (!triangle) return std::nullopt;
      const Ray ray{middle, direction};
      if (const auto front = CastRay(ray, DEEPEST_BURIAL, *triangle)) return front;
      auto back = CastRay(ray, DEEPEST_BURIAL, triangle->Flipped());
      if (back) {
        back->normal = triangle->normal;
        back->distance += FACE_PRECEDENCE;  // a two-sided sheet is met from its front
      }
      return back;
    };
    return Gather({{middle, VEC_ZERO}, direction * DEEPEST_BURIAL}, eitherSide);
  };

  // Inside means seeing the back of one mesh both above and below; open terrain may roof a cave.
  const std::vector<MotorHit> above = facesToward(Up());
  if (above.empty() || Dot(above.front().normal, Up()) < 0) return std::nullopt;
  const std::vector<MotorHit> below = facesToward(-Up());
  const auto bottom = std::ranges::find(below, above.front().collider, &MotorHit::collider);
  if (bottom == below.end() || Dot(bottom->normal, Up()) > 0) return std::nullopt;
  return above.front().point;
}

std::vector<MotorHit> MotorSenses::CastDown(Vec3 from, float distance) const {
  const Ray ray{from, -Up()};
  return Gather({{from, VEC_ZERO}, ray.direction * distance},
                [&](const Piece& piece) { return CastRay(ray, distance, piece); });
}

std::optional<Tread> MotorSenses::TreadOf(const MotorHit& hit) const {
  const bool isLevel = IsWalkable(hit.normal);
  if (isLevel && !hit.isOnEdge) return Tread{hit.point, hit.normal};

  const Vec3 inward = -Normalized(ProjectOnPlane(hit.normal, Up()));
  for (const float inset : TREAD_INSETS) {
    const auto tops =
        CastDown(hit.point + inward * inset + Up() * TREAD_ABOVE, TREAD_ABOVE + TREAD_BELOW);
    const auto top = std::ranges::find(tops, hit.collider, &MotorHit::collider);
    if (top != tops.end() && IsWalkable(top->normal)) return Tread{top->point, top->normal};
  }
  if (isLevel) return Tread{hit.point, hit.normal};  // a ridge or a point, with no top to speak of
  return std::nullopt;
}

bool MotorSenses::HasFloorBelow(Vec3 point, float distance) const {
  const std::vector<MotorHit> hits = CastDown(point, distance);
  return !hits.empty() && IsWalkable(hits.front().normal);
}

}  // namespace Qel
