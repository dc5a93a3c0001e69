// Smooth paths through a list of points, and the two ways to use one: finding the nearest place on
// it, and travelling along it.
#pragma once

#include <vector>

#include "engine/world/Component.h"

namespace Qel {

class TypeRegistry;

void RegisterSplineTypes(TypeRegistry& types);

/// A place on a path, in the world.
struct SplineSample {
  Vec3 position = VEC_ZERO;
  Vec3 forward = VEC_FORWARD;
  Quat rotation = NO_ROTATION;  // looks along the path, upright
  float fraction = 0;           // of the path's length
};

class Spline : public Component {
 public:
  static void Describe(Type<Spline>& type);

  /// In the object's space.
  void SetPoints(std::vector<Vec3> newPoints, bool isClosed = false);
  bool IsClosed() const { return closed; }
  float Length() const;
  /// A closed path wraps the fraction, and an open one clamps it.
  SplineSample Evaluate(float fraction) const;
  SplineSample Project(Vec3 worldPoint) const;

 private:
  /// One of many short stretches that stand in for the curve.
  struct Station {
    Vec3 position;
    Vec3 tangent;
    float distance;
  };

  const std::vector<Station>& Stations() const;
  Vec3 ControlPoint(int index) const;
  SplineSample Between(int station, float t) const;

  std::vector<Vec3> points;
  bool closed = false;
  mutable std::vector<Station> _stations;
  mutable Mat4 _measuredAt;
};

/// Finds the nearest place on whichever path it is given.
class SplineProjector : public Component {
 public:
  static void Describe(Type<SplineProjector>& type);

  Ref<Spline> spline;

  /// Without a path, the point itself.
  SplineSample Project(Vec3 worldPoint) const;
};

/// Carries its object along a path every frame, facing the way it goes.
class SplineFollower : public Component {
 public:
  enum class Wrap { Stop, Loop, PingPong };

  static void Describe(Type<SplineFollower>& type);

  Ref<Spline> spline;
  float followSpeed = 1;  // units a second
  Wrap wrap = Wrap::Loop;

  float Fraction() const { return fraction; }
  void SetFraction(float value);
  void OnFrame() override;

 private:
  float fraction = 0;
  float _heading = 1;  // -1 on the way back
};

}  // namespace Qel
