/*
 * Turns control points into a smooth curve, measures it as a chain of short straight stretches,
 * and finds places on it by fraction of length or by nearness. Stations builds that chain in world
 * space and keeps it until SetPoints clears it or the object's matrix changes; Evaluate and
 * Project each pick a stretch and leave the sample to Between. SplineFollower converts its speed
 * to a fraction through the path's length and poses its object from Evaluate, while
 * SplineProjector hands its question to Project.
 */
#include "engine/spline/Spline.h"

#include "engine/base/Lists.h"
#include "engine/world/TypeRegistry.h"

namespace Qel {
namespace {

constexpr int STATIONS_PER_SPAN = 24;

}  // namespace

void RegisterSplineTypes(TypeRegistry& types) {
  types.Add<Spline>();
  types.Add<SplineFollower>();
  types.Add<SplineProjector>();
}

void Spline::Describe(Type<Spline>& type) {
  type.Field("points", &Spline::points).Field("closed", &Spline::closed);
}

void Spline::SetPoints(std::vector<Vec3> newPoints, bool isClosed) {
  points = std::move(newPoints);
  closed = isClosed;
  // Stations compares only the matrix to see whether its cache still holds, so new points have to
  // empty it here.
  _stations.clear();
}

// Accepts indices just outside the list, as headingAt asks for both neighbours of a point. With 4
// points, a closed path takes -1 as 3 and 5 as 1, while an open one takes them as 0 and 3. There
// must be at least one point.
Vec3 Spline::ControlPoint(int index) const {
  const int count = Count(points);
  return GetObject().TransformPoint(
      points[closed ? (index + count) % count : Clamp(index, 0, count - 1)]);
}

const std::vector<Spline::Station>& Spline::Stations() const {
  if (!_stations.empty() && _measuredAt == GetObject().Matrix()) return _stations;
  _measuredAt = GetObject().Matrix();
  if (points.size() < 2) {
    // Two equal stations give Between a pair to work on, so a path with one point or none still
    // has a place, with a length of 0.
    const Station only{points.empty() ? GetObject().Position() : ControlPoint(0), VEC_FORWARD, 0};
    return _stations = {only, only};
  }

  // The direction at a point lies midway between those of the chords on either side. At an open
  // end the clamped neighbour is the point itself, so one difference is zero and the other chord
  // has to give the direction.
  const auto headingAt = [&](int index) {
    const Vec3 point = ControlPoint(index);
    return Normalized(Normalized(point - ControlPoint(index - 1)) +
                      Normalized(ControlPoint(index + 1) - point));
  };
  _stations = {{ControlPoint(0), headingAt(0), 0}};
  // A closed path has one span more than an open one, leading from the last point back to the
  // first.
  for (int span = 0; span < Count(points) - !closed; ++span) {
    // A cubic whose end speeds match the span's own length, so that uneven spacing makes no loops.
    const Vec3 start = ControlPoint(span), chord = ControlPoint(span + 1) - start;
    const Vec3 leaving = headingAt(span) * Qel::Length(chord);
    const Vec3 arriving = headingAt(span + 1) * Qel::Length(chord);
    // These coefficients make the cubic end at the next point with the speed `arriving`. In a
    // plane, chord (2, 0), leaving (0, 2) and arriving (2, 0) give square (4, -4) and cube (-2,
    // 2); at t = 1 the three terms add up to (2, 0), the chord.
    const Vec3 square = 3.0f * chord - 2.0f * leaving - arriving;
    const Vec3 cube = leaving + arriving - 2.0f * chord;
    for (int i = 1; i <= STATIONS_PER_SPAN; ++i) {
      const float t = static_cast<float>(i) / STATIONS_PER_SPAN;
      const Vec3 position = start + (leaving + (square + cube * t) * t) * t;
      const Station last = _stations.back();
      _stations.push_back({position, Normalized(leaving + (2.0f * square + 3.0f * cube * t) * t),
                           last.distance + Distance(last.position, position)});
    }
  }
  return _stations;
}

float Spline::Length() const { return Stations().back().distance; }

// Reads _stations as it stands, so the caller must have gone through Stations or Length first, and
// `station` must not be the last one.
SplineSample Spline::Between(int station, float t) const {
  const Station &from = _stations[station], &to = _stations[station + 1];
  const Vec3 forward = Normalized(Lerp(from.tangent, to.tangent, t));
  return {Lerp(from.position, to.position, t), forward, LookRotation(forward),
          InverseLerp(0, _stations.back().distance, Lerp(from.distance, to.distance, t))};
}

SplineSample Spline::Evaluate(float fraction) const {
  const float distance = (closed ? Repeat(fraction, 1) : Clamp01(fraction)) * Length();
  // Length has just refreshed _stations. Leaving both ends out of the search guarantees a station
  // on either side of the result. With stations at 0, 2, 5 and 10, fraction 0.4 is distance 4:
  // next is the one at 5, and the sample lies 2/3 of the way there from the one at 2.
  const auto next = std::ranges::lower_bound(_stations.begin() + 1, _stations.end() - 1, distance,
                                             {}, &Station::distance);
  return Between(static_cast<int>(next - _stations.begin()) - 1,
                 InverseLerp(next[-1].distance, next->distance, distance));
}

SplineSample Spline::Project(Vec3 worldPoint) const {
  const std::vector<Station>& stations = Stations();
  int nearest = 0;
  float nearestT = 0, nearestSqrGap = INFINITE;
  for (int i = 0; i + 1 < Count(stations); ++i) {
    const Vec3 from = stations[i].position, along = stations[i + 1].position - from;
    // The foot of the perpendicular as a part of the stretch: for along (4, 0, 0) and a point (1,
    // 3, 0) away from its start, t is 4 / 16 = 0.25 and the squared gap is 9. On a tie the earlier
    // stretch stays.
    const float t = InverseLerp(0, SqrLength(along), Dot(worldPoint - from, along));
    if (const float sqrGap = SqrDistance(from + along * t, worldPoint); sqrGap < nearestSqrGap) {
      std::tie(nearest, nearestT, nearestSqrGap) = std::tuple(i, t, sqrGap);
    }
  }
  return Between(nearest, nearestT);
}

void SplineProjector::Describe(Type<SplineProjector>& type) {
  type.Field("spline", &SplineProjector::spline);
}

SplineSample SplineProjector::Project(Vec3 worldPoint) const {
  return spline ? spline->Project(worldPoint) : SplineSample{.position = worldPoint};
}

void SplineFollower::Describe(Type<SplineFollower>& type) {
  type.Field("spline", &SplineFollower::spline)
      .Field("followSpeed", &SplineFollower::followSpeed)
      .Field("wrap", &SplineFollower::wrap)
      .Field("fraction", &SplineFollower::fraction);
}

void SplineFollower::SetFraction(float value) {
  // OnFrame divides by the path's length, which can be 0; a result that is not finite is dropped
  // here, leaving the fraction and the pose as they were.
  if (!std::isfinite(value)) return;
  fraction = Clamp01(value);
  if (!spline) return;
  const SplineSample sample = spline->Evaluate(fraction);
  GetObject().SetPose(sample.position, LookRotation(sample.forward * _heading));
}

void SplineFollower::OnFrame() {
  // Standing still, it leaves its object free to turn.
  if (!spline || followSpeed == 0) return;
  const float next = fraction + _heading * followSpeed * Time::Delta() / spline->Length();
  // Past either end the direction turns, and it must do so before SetFraction, which faces the
  // object by _heading. From 0.95 a step of 0.1 reaches 1.05, which folds back to 0.95 with the
  // heading now -1. Under Stop, SetFraction's clamp holds the object at the end.
  if (wrap == Wrap::PingPong && next != Clamp01(next)) _heading = -_heading;
  SetFraction(wrap == Wrap::Loop       ? Repeat(next, 1)
              : wrap == Wrap::PingPong ? PingPong(next, 1)
                                       : next);
}

}  // namespace Qel
