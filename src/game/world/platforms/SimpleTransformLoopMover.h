// Moves and turns an object in a loop, on the room's clock. It carries no riders.
#pragma once

#include "engine/base/Curve.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class SimpleTransformLoopMover : public QelBehaviour {
 public:
  static void Describe(Type<SimpleTransformLoopMover>& type);
  void OnStart() override;
  void OnStep() override { Move(true); }
  void OnFrame() override { Move(false); }

  /// How far through the loop that time is, 0..1.
  float GetAnimationPercent(float time) const { return Repeat(time / loopDuration, 1); }
  /// Units a second.
  float GetMovementSpeed() const;

 private:
  void Move(bool isStep);
  Vec3 PositionAt(float time) const;

  Vec3 endPositionOffset;  // in its own space
  Vec3 endRotationOffset;  // pitch, yaw and roll
  float timeOffset = 0;
  float loopDuration = 2;
  Curve positionCurve = Curve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}});
  Curve rotationCurve = positionCurve;
  bool moveOnPhysicsUpdate = false;

  Vec3 _startPosition;
  Vec3 _endPosition;
  Vec3 _startRotation;
};

}  // namespace Qel
