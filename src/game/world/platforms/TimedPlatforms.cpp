/*
 * Turns a platform's time into its pose, with one formula for each kind: a spin, a trip between
 * two points, a drift along a path and laps of a track. TimedPlatform adds up the time and calls
 * PoseAt, but can also set the time anew to match the server, so a pose must follow from the time
 * it is given and not from steps added up here. SplinePlatform does keep its last distance, path
 * length and heading, for its sinking checks and for moments without a direction. The train's horn
 * runs apart from this clock.
 */
#include "game/world/platforms/TimedPlatforms.h"

#include "engine/animation/Animator.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/helpers/FastMath.h"
#include "game/core/scenery/BezierPath.h"

namespace Qel {

void RotatingPlatform::Describe(Type<RotatingPlatform>& type) {
  type.Field("speed", &RotatingPlatform::speed)
      .Field("axis", &RotatingPlatform::axis)
      .Field("startAngle", &RotatingPlatform::startAngle);
}

void RotatingPlatform::PoseAt(float time, Vec3&, Quat& rotation) {
  // The angle scales the axis into pitch, yaw and roll. With a speed of 90 and a start angle of
  // 30, 2 seconds give a yaw of 210 degrees about the default axis.
  rotation = Euler(axis * (startAngle + time * speed));
}

void SimpleMovingPlatform::Describe(Type<SimpleMovingPlatform>& type) {
  type.Field("useLocalPositions", &SimpleMovingPlatform::useLocalPositions)
      .Field("startPosition", &SimpleMovingPlatform::startPosition)
      .Field("endPosition", &SimpleMovingPlatform::endPosition)
      .Field("moveDuration", &SimpleMovingPlatform::moveDuration)
      .Field("waitDuration", &SimpleMovingPlatform::waitDuration)
      .Field("startOffset", &SimpleMovingPlatform::startOffset);
}

void SimpleMovingPlatform::OnCreate() {
  // The flag is cleared as it is read, so a second call cannot transform points that are already
  // in world space.
  if (!std::exchange(useLocalPositions, false)) return;
  startPosition = GetObject().TransformPoint(startPosition);
  endPosition = GetObject().TransformPoint(endPosition);
}

// The way back mirrors the way out, and the loop begins halfway through the wait at the start.
void SimpleMovingPlatform::PoseAt(float time, Vec3& position, Quat&) {
  // With a move of 2 s and a wait of 0.5 s this runs from 0 to 2.5 and back. The platform leaves
  // at 0.25 and arrives at 2.25; the last 0.25 is spent once before the turn and once after, which
  // makes up the wait.
  const float sinceStart = PingPong(time + startOffset, moveDuration + waitDuration);
  const float progress = InverseLerp(0, moveDuration, sinceStart - waitDuration / 2);
  position = Lerp(startPosition, endPosition, SmoothStep(0, 1, progress));
}

void SplinePlatform::Describe(Type<SplinePlatform>& type) {
  type.Field("path", &SplinePlatform::path)
      .Field("moveSpeed", &SplinePlatform::moveSpeed)
      .Field("startOffset", &SplinePlatform::startOffset)
      .Field("positionOffset", &SplinePlatform::positionOffset)
      .Field("rotationOffset", &SplinePlatform::rotationOffset)
      .Field("sineOffsetIntensity", &SplinePlatform::sineOffsetIntensity)
      .Field("sineOffsetFrequency", &SplinePlatform::sineOffsetFrequency)
      .Field("sinkAtPathEdges", &SplinePlatform::sinkAtPathEdges)
      .Field("sinkDistance", &SplinePlatform::sinkDistance)
      .Field("sinkHeight", &SplinePlatform::sinkHeight)
      .Field("risingCurve", &SplinePlatform::risingCurve)
      .Field("sinkingCurve", &SplinePlatform::sinkingCurve);
}

void SplinePlatform::PoseAt(float time, Vec3& position, Quat& rotation) {
  constexpr float SUNKEN_PITCH = 20;
  if (!path) return;
  // The length and the distance must be stored before SinkingFactor is called, since it reads
  // both.
  _pathLength = path->GetTotalDistance();
  const float along = _currentOffsetOnPath = Repeat(startOffset + time * moveSpeed, _pathLength);
  const Vec3 here = path->GetPositionByDistance(along);
  const Vec3 backward =
      Normalized(here - path->GetPositionByDistance(along + moveSpeed * Time::STEP));
  // Two samples at the same place give no direction, so the last heading stays.
  if (backward != VEC_ZERO) _flowRotation = LookRotation(backward);

  const float sunk = SinkingFactor();
  // The phase grows with distance, not time, so the sway is the same at a given place on every
  // lap.
  const Vec2 phase = sineOffsetFrequency * along;
  const Vec2 sway = Vec2(FastMath::Sin(phase.x), FastMath::Sin(phase.y)) * sineOffsetIntensity;
  position = here + _flowRotation * (positionOffset + Vec3(sway.x, sway.y - sunk * sinkHeight, 0));
  rotation = _flowRotation * Euler(sunk * SUNKEN_PITCH, rotationOffset, 0);
}

float SplinePlatform::SinkingFactor() const {
  if (!sinkAtPathEdges) return 0;
  // With a sinkDistance of 10 and the default curve, distance 0 gives 1, and the factor nears 0
  // toward 10. Rising is tested first, so it wins where both ends overlap on a short path.
  if (IsRising()) return 1 - risingCurve.Evaluate(_currentOffsetOnPath / sinkDistance);
  if (!IsSinking()) return 0;
  return 1 - sinkingCurve.Evaluate(
                 InverseLerp(_pathLength - sinkDistance, _pathLength, _currentOffsetOnPath));
}

void TrainPlatform::Describe(Type<TrainPlatform>& type) {
  type.Field("path", &TrainPlatform::path, Required)
      .Field("moveSpeed", &TrainPlatform::moveSpeed)
      .Field("startOffset", &TrainPlatform::startOffset)
      .Field("animator", &TrainPlatform::animator)
      .Field("fxSmoke", &TrainPlatform::fxSmoke)
      .Field("hornSoundEvent", &TrainPlatform::hornSoundEvent)
      .Field("hornEventDelay", &TrainPlatform::hornEventDelay)
      .Operation("PostHornSoundEvent", &TrainPlatform::PostHornSoundEvent);
}

void TrainPlatform::PoseAt(float time, Vec3& position, Quat& rotation) {
  constexpr float POINT_SPACING = 20, SEAM = 8.5f;
  // Ten points make a lap of 20 * 10 - 8.5 = 191.5 units.
  const float lap = POINT_SPACING * static_cast<float>(path->points.size()) - SEAM;
  const float along = Repeat(startOffset + time * moveSpeed, lap);
  position = path->GetPositionByDistance(along);
  const Vec3 ahead = path->GetPositionByDistance(along + moveSpeed * Time::STEP) - position;
  // Samples this close give no dependable direction, so the present rotation stays.
  if (Length(ahead) >= 0.001f) rotation = LookRotation(ahead);
}

void TrainPlatform::PostHornSoundEvent() {
  // Takes the horn and gives it back after hornEventDelay; calls in between do nothing.
  if (!std::exchange(_canUseHorn, false)) return;
  QELUtils::Invoke(*this, hornEventDelay, [this] { _canUseHorn = true; });
  if (animator) animator->SetTrigger("action");
  if (fxSmoke) fxSmoke->Play();
  Audio::Post(hornSoundEvent, GetObject());
}

}  // namespace Qel
