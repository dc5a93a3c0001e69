// Cubic paths, measured along their length so that things can travel them at a steady speed.
#pragma once

#include <array>

#include "game/core/QelBehaviour.h"

namespace Qel {

/// One segment from p1 to p2. The handles are offsets from their ends.
struct Bezier {
  Vec3 GetPointAtTime(float t) const;

  Vec3 p1, h1, h2, p2;
};

class BezierPath : public QelBehaviour {
 public:
  /// In world space. The path leaves along the handle and arrives from the opposite side.
  struct PathPoint {
    static void Describe(Type<PathPoint>& type);

    Vec3 p1;
    Vec3 h1;
  };

  static void Describe(Type<BezierPath>& type);

  /// `t` counts segments: 1.5 is halfway through the second, by its parameter.
  Vec3 GetPositionByT(float t);
  Vec3 GetPositionByDistance(float dist);
  /// 1 for a path without length, so that callers may divide by it.
  float GetTotalDistance();
  bool HasSegments() const { return points.size() >= 2; }

  std::vector<PathPoint> points;

 private:
  static constexpr int CHORD_COUNT = 10;

  struct Segment {
    Vec3 PointAtDistance(float along) const;

    Bezier bezier;
    std::array<float, CHORD_COUNT> internalDistance{};
    float distance = 0;
  };

  /// Measured on first use.
  const std::vector<Segment>& Segments();
  Vec3 LastPoint() const { return points.empty() ? VEC_ZERO : points.back().p1; }

  std::vector<Segment> _segments;
  float totalDistance = 0;
};

/// Carries its object round and round a path, facing the way it goes.
class BezierController : public QelBehaviour {
 public:
  static void Describe(Type<BezierController>& type);
  void OnStep() override;

 private:
  Ref<BezierPath> path;
  float speed = 1;   // units a second
  float offset = 0;  // distance travelled
};

}  // namespace Qel
