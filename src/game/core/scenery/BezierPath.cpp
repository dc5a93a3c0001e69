/*
 * Measures cubic curves and carries objects along them. Segments are built from the points on
 * demand, each with the lengths of its chords, and the path's total grows in the same pass. A
 * distance is resolved by walking segments, then chords, subtracting lengths until the rest fits.
 * The controller adds to its distance each step and asks the path for the place.
 */
#include "game/core/scenery/BezierPath.h"

#include "engine/base/Lists.h"
#include "engine/world/Type.h"

namespace Qel {

Vec3 Bezier::GetPointAtTime(float t) const {
  // Power form of the cubic: a + b + c equals p2 - p1, so t = 0 gives p1 and t = 1 gives p2.
  const Vec3 c = 3.0f * h1;
  const Vec3 b = 3.0f * ((p2 + h2) - (p1 + h1)) - c;
  const Vec3 a = p2 - p1 - c - b;
  return p1 + ((a * t + b) * t + c) * t;
}

void BezierPath::PathPoint::Describe(Type<PathPoint>& type) {
  type.Field("p1", &PathPoint::p1).Field("h1", &PathPoint::h1);
}

void BezierPath::Describe(Type<BezierPath>& type) { type.Field("points", &BezierPath::points); }

const std::vector<BezierPath::Segment>& BezierPath::Segments() {
  // Resumes after the segments already built. Points added at the end are picked up, but moving an
  // earlier one does not measure it again.
  for (size_t i = _segments.size(); i + 1 < points.size(); ++i) {
    Segment& segment = _segments.emplace_back(
        Bezier{points[i].p1, points[i].h1, -points[i + 1].h1, points[i + 1].p1});
    const auto corner = [&](int k) {
      return segment.bezier.GetPointAtTime(static_cast<float>(k) / CHORD_COUNT);
    };
    for (int k = 0; k < CHORD_COUNT; ++k) {
      segment.distance += segment.internalDistance[k] = Distance(corner(k), corner(k + 1));
    }
    totalDistance += segment.distance;
  }
  return _segments;
}

float BezierPath::GetTotalDistance() {
  // Called for its side effect, as totalDistance is 0 until the segments exist.
  Segments();
  return totalDistance > 0 ? totalDistance : 1;
}

Vec3 BezierPath::GetPositionByT(float t) {
  t = std::max(t, 0.0f);
  const int index = FloorToInt(t);
  if (index >= Count(Segments())) return LastPoint();
  return Segments()[index].bezier.GetPointAtTime(t - std::floor(t));
}

Vec3 BezierPath::GetPositionByDistance(float dist) {
  for (const Segment& segment : Segments()) {
    if (dist <= segment.distance) return segment.PointAtDistance(dist);
    dist -= segment.distance;
  }
  return LastPoint();
}

Vec3 BezierPath::Segment::PointAtDistance(float along) const {
  for (int k = 0; k < CHORD_COUNT; ++k) {
    if (along <= internalDistance[k]) {
      // With chords 2 long, a distance of 5 lands halfway along the third, so t is (2 + 0.5) / 10
      // = 0.25.
      const float inChord = InverseLerp(0, internalDistance[k], along);
      return bezier.GetPointAtTime((static_cast<float>(k) + inChord) / CHORD_COUNT);
    }
    along -= internalDistance[k];
  }
  // Rounding in the subtractions can leave a tiny rest beyond the last chord.
  return bezier.p2;
}

void BezierController::Describe(Type<BezierController>& type) {
  type.Field("path", &BezierController::path)
      .Field("speed", &BezierController::speed)
      .Field("offset", &BezierController::offset);
}

void BezierController::OnStep() {
  if (!path || !path->HasSegments()) return;
  const float limit = path->GetTotalDistance();
  offset += speed * Time::STEP;
  // Subtracting keeps the overshoot: on a path 10 long, 10.2 becomes 0.2.
  if (offset > limit) offset -= limit;

  const Vec3 lastPos = GetObject().Position();
  GetObject().SetPosition(path->GetPositionByDistance(offset));
  const Vec3 heading = Normalized(GetObject().Position() - lastPos);
  // Without movement there is no direction to face, so the old rotation stays.
  if (heading != VEC_ZERO) GetObject().SetRotation(LookRotation(heading));
}

}  // namespace Qel
