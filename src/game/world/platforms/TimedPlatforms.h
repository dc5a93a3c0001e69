// The platforms that run to a timetable.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/Curve.h"
#include "game/world/platforms/MovingPlatformBase.h"

namespace Qel {

class Animator;
class BezierPath;
class ParticleSystem;

class RotatingPlatform : public TimedPlatform {
 public:
  static void Describe(Type<RotatingPlatform>& type);

 private:
  void PoseAt(float time, Vec3& position, Quat& rotation) override;

  float speed = 0;  // degrees a second
  Vec3 axis = VEC_UP;
  float startAngle = 0;
};

/// Eases to and fro between two places, and waits at each.
class SimpleMovingPlatform : public TimedPlatform {
 public:
  static void Describe(Type<SimpleMovingPlatform>& type);
  void OnCreate() override;

 private:
  void PoseAt(float time, Vec3& position, Quat& rotation) override;

  bool useLocalPositions = false;
  Vec3 startPosition;
  Vec3 endPosition;
  float moveDuration = 2;
  float waitDuration = 0.5f;
  float startOffset = 0;  // seconds
};

/// Drifts along a path like something afloat, facing backward. It can surface at the path's start
/// and sink at its end.
class SplinePlatform : public TimedPlatform {
 public:
  static void Describe(Type<SplinePlatform>& type);
  bool IsRising() const { return _currentOffsetOnPath < sinkDistance; }
  bool IsSinking() const { return _currentOffsetOnPath > _pathLength - sinkDistance; }

 private:
  void PoseAt(float time, Vec3& position, Quat& rotation) override;
  /// 0 afloat, 1 sunk.
  float SinkingFactor() const;

  Ref<BezierPath> path;
  float moveSpeed = 1;
  float startOffset = 0;  // along the path
  Vec3 positionOffset;
  float rotationOffset = 0;  // yaw
  Vec2 sineOffsetIntensity{0, 0};
  Vec2 sineOffsetFrequency{0, 0};  // radians for each unit travelled
  bool sinkAtPathEdges = false;
  float sinkDistance = 10;
  float sinkHeight = 6;
  Curve risingCurve = Curve::Smooth({{0, 0}, {1, 1}});
  Curve sinkingCurve = Curve::Smooth({{0, 1}, {1, 0}});

  Quat _flowRotation;
  float _pathLength = 0;
  float _currentOffsetOnPath = 0;
};

/// Runs round a track whose points lie 20 units apart.
class TrainPlatform : public TimedPlatform {
 public:
  static void Describe(Type<TrainPlatform>& type);
  void PostHornSoundEvent();

 private:
  void PoseAt(float time, Vec3& position, Quat& rotation) override;

  Ref<BezierPath> path;
  float moveSpeed = 1;
  float startOffset = 0;  // along the path
  Ref<Animator> animator;
  Ref<ParticleSystem> fxSmoke;
  AudioEvent hornSoundEvent;
  float hornEventDelay = 1;

  bool _canUseHorn = true;
};

}  // namespace Qel
