/*
 * Gives flat shapes their place and size in the world and tests pairs of them for overlap.
 * Switching a shape on or off enters it in the 2D physics world or takes it out. An overlap test
 * works out position and scale afresh from the object, so a moved shape has nothing to report
 * here. The two radii choose the test: a positive one marks a circle, 0 a box.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/Object.h"
#include "engine/world/Type.h"

namespace Qel {

void Collider2D::Describe(Type<Collider2D>& type) {
  type.Field("offset", &Collider2D::offset).Operation("SetEnabled", &Collider2D::SetEnabled);
}

Collider2D::~Collider2D() {
  if (PhysicsWorld2D::Exists()) PhysicsWorld2D::Get().Remove(*this);
}

void Collider2D::OnEnable() { _serial = PhysicsWorld2D::Get().Add(*this); }
void Collider2D::OnDisable() { PhysicsWorld2D::Get().Remove(*this); }

Vec2 Collider2D::WorldCenter() const { return Vec2(GetObject().TransformPoint(Vec3(offset, 0))); }

// Drops the sign, so a mirrored object with scale -2 sizes its shape as 2 does.
Vec2 Collider2D::WorldScale() const { return glm::abs(Vec2(GetObject().WorldScale())); }

Rigidbody2D* Collider2D::AttachedBody() const { return GetObject().GetInParents<Rigidbody2D>(); }

bool Collider2D::Overlaps(const Collider2D& other) const {
  const Vec2 a = WorldCenter(), b = other.WorldCenter();
  const float ra = WorldRadius(), rb = other.WorldRadius();
  const Vec2 ha = HalfSize(), hb = other.HalfSize();
  if (ra > 0 && rb > 0) return Distance(a, b) < ra + rb;
  if (ra <= 0 && rb <= 0) {
    // Half widths of 1 and 1 with middles 1.5 apart give a gap of -0.5; both axes must be negative
    // to share area.
    const Vec2 gap = glm::abs(a - b) - (ha + hb);
    return gap.x < 0 && gap.y < 0;
  }
  // A circle and a box: the nearest point of the box to the circle's middle.
  const Vec2 middle = ra > 0 ? a : b, boxCenter = ra > 0 ? b : a, half = ra > 0 ? hb : ha;
  const float radius = std::max(ra, rb);
  if (half.x <= 0 || half.y <= 0 || radius <= 0) return false;
  // A middle inside the box is left as it is, so the distance is 0 and any positive radius
  // overlaps.
  const Vec2 nearest = glm::clamp(middle, boxCenter - half, boxCenter + half);
  return Distance(middle, nearest) < radius;
}

void BoxCollider2D::Describe(Type<BoxCollider2D>& type) {
  type.Extends<Collider2D>().Field("size", &BoxCollider2D::size);
}

Vec2 BoxCollider2D::HalfSize() const { return glm::abs(size) * WorldScale() / 2.0f; }

void CircleCollider2D::Describe(Type<CircleCollider2D>& type) {
  type.Extends<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

float CircleCollider2D::WorldRadius() const {
  const Vec2 scale = WorldScale();
  return std::abs(radius) * std::max(scale.x, scale.y);
}

}  // namespace Qel
