/*
 * Lays out a row of points at start, moves them on each step while the line is visible, and copies
 * them to the line before drawing. Speed is not stored: it is the difference between a point's two
 * positions, so whatever shifts a free point also changes its next move. The first point follows
 * the object, and the last stays where it was laid.
 */
#include "game/world/ropes/RopeSimulation.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr float GROUND_PROBE_HEIGHT = 1;
constexpr float GROUND_CLEARANCE = 0.05f;

}  // namespace

void RopeSimulation::Describe(Type<RopeSimulation>& type) {
  type.Field("relativeAnchorPosition", &RopeSimulation::relativeAnchorPosition)
      .Field("pointCount", &RopeSimulation::pointCount)
      .Field("iteration", &RopeSimulation::iteration)
      .Field("lengthFactor", &RopeSimulation::lengthFactor)
      .Field("groundCollision", &RopeSimulation::groundCollision)
      .Field("collisionLayers", &RopeSimulation::collisionLayers);
}

void RopeSimulation::OnStart() {
  lr = Require<LineRenderer>();
  const Vec3 spacing = relativeAnchorPosition / static_cast<float>(pointCount);
  for (int i = 0; i < pointCount; ++i) {
    const Vec3 position = GetObject().Position() + spacing * static_cast<float>(i);
    points.push_back({position, position, i == 0 || i == pointCount - 1});
  }
  _segmentLength = Length(spacing) * lengthFactor;
  UpdateLine();
}

void RopeSimulation::OnStep() {
  if (points.empty() || !lr->IsVisible()) return;
  points.front().position = GetObject().Position();
  Fall();
  // Fitting one pair disturbs the pair before it, so more passes bring the chain closer to its
  // spacing. The ground comes last and has the final word over that spacing.
  for (int pass = 0; pass < iteration; ++pass) Tighten();
  if (groundCollision) RestOnGround();
}

void RopeSimulation::Fall() {
  const Vec3 drop = Physics::Gravity() * Square(Time::STEP);
  for (Point& point : points) {
    if (point.isLocked) continue;
    // The last move is carried into this one: falling from rest, a point moves by one drop, then
    // two, then three.
    const Vec3 inertia = point.position - std::exchange(point.previousPosition, point.position);
    point.position += inertia + drop;
  }
}

void RopeSimulation::Tighten() {
  for (size_t i = 1; i < points.size(); ++i) {
    Point &a = points[i - 1], &b = points[i];
    const Vec3 center = (a.position + b.position) / 2.0f;
    // A pair with one locked end closes half its error in a pass: for length 1, with a locked at 0
    // and b at 2, b goes to 1.5, then to 1.25.
    const Vec3 half = Normalized(a.position - b.position) * (_segmentLength / 2);
    if (!a.isLocked) a.position = center + half;
    if (!b.isLocked) b.position = center - half;
  }
}

void RopeSimulation::RestOnGround() {
  for (Point& point : points) {
    if (point.isLocked) continue;
    // Starting 1 above the point and ending 0.05 below it, the ray also finds ground that the
    // point has sunk into, down to a depth of 1.
    const auto ground = Physics::Raycast(point.position + VEC_UP * GROUND_PROBE_HEIGHT, VEC_DOWN,
                                         GROUND_PROBE_HEIGHT + GROUND_CLEARANCE, collisionLayers);
    if (ground && &ground->collider->GetObject() != &GetObject()) {
      point.position = ground->point + ground->normal * GROUND_CLEARANCE;
    }
  }
}

void RopeSimulation::UpdateLine() {
  if (!lr) return;
  lr->points.clear();
  for (const Point& point : points) lr->points.push_back(point.position);
}

}  // namespace Qel
