/*
 * Works out an object's pose afresh from the network time, so no error builds up and clients whose
 * clocks agree show the same pose. OnStart fixes both ends in world space; after that OnStep and
 * OnFrame both call Move, and moveOnPhysicsUpdate decides which of them acts.
 */
#include "game/world/platforms/SimpleTransformLoopMover.h"

#include "engine/world/Type.h"
#include "game/online/sync/NetworkClock.h"

namespace Qel {

void SimpleTransformLoopMover::Describe(Type<SimpleTransformLoopMover>& type) {
  type.Field("endPositionOffset", &SimpleTransformLoopMover::endPositionOffset)
      .Field("endRotationOffset", &SimpleTransformLoopMover::endRotationOffset)
      .Field("timeOffset", &SimpleTransformLoopMover::timeOffset)
      .Field("loopDuration", &SimpleTransformLoopMover::loopDuration)
      .Field("positionCurve", &SimpleTransformLoopMover::positionCurve)
      .Field("rotationCurve", &SimpleTransformLoopMover::rotationCurve)
      .Field("moveOnPhysicsUpdate", &SimpleTransformLoopMover::moveOnPhysicsUpdate);
}

void SimpleTransformLoopMover::OnStart() {
  _startPosition = GetObject().Position();
  // Taken once, because the object's own space shifts as soon as it moves.
  _endPosition = GetObject().TransformPoint(endPositionOffset);
  _startRotation = EulerAngles(GetObject().Rotation());
}

// With a duration of 2 and no offset, time 2.5 is 0.25 of the loop, on the way out; the default
// curve reaches the far end at 0.5.
Vec3 SimpleTransformLoopMover::PositionAt(float time) const {
  return Lerp(_startPosition, _endPosition,
              positionCurve.Evaluate(GetAnimationPercent(time + timeOffset)));
}

void SimpleTransformLoopMover::Move(bool isStep) {
  if (isStep != moveOnPhysicsUpdate || loopDuration < FLOAT_EPSILON ||
      !NetworkClock::IsNetworkClockSynchronized())
    return;
  const float time = NetworkClock::GetNetworkTime();
  // The angles are scaled before they become a rotation, so an offset of 360 is a full turn, which
  // a blend between two rotations would not show.
  const float turned = Clamp01(rotationCurve.Evaluate(GetAnimationPercent(time + timeOffset)));
  GetObject().SetPose(PositionAt(time), Euler(_startRotation + endRotationOffset * turned));
}

float SimpleTransformLoopMover::GetMovementSpeed() const {
  const float interval = moveOnPhysicsUpdate ? Time::STEP : Time::Delta();
  if (interval < FLOAT_EPSILON || loopDuration < FLOAT_EPSILON) return 0;
  const float time = NetworkClock::GetNetworkTime();
  // Taken from the curve, not from the object: 0.1 units over an interval of 0.02 s gives 5.
  return Distance(PositionAt(time), PositionAt(time - interval)) / interval;
}

}  // namespace Qel
