/*
 * Two trigger crossings set a flag, and each movement update walks a fraction toward 1 or 0 by it,
 * then blends two world points with that fraction.
 */
#include "game/world/platforms/LiftPlatform.h"

#include "engine/physics/Collider.h"
#include "engine/world/Type.h"

namespace Qel {

void LiftPlatform::Describe(Type<LiftPlatform>& type) {
  type.Field("endPos", &LiftPlatform::endPos)
      .Field("startPos", &LiftPlatform::startPos)
      .Field("duration", &LiftPlatform::duration)
      .Field("offset", &LiftPlatform::offset);
}

void LiftPlatform::OnStart() {
  // Both points are fixed in world space before the lift moves, or they would travel along with
  // it.
  startPos = GetObject().TransformPoint(startPos);
  endPos = GetObject().TransformPoint(endPos);
  GetObject().SetParent(nullptr);
  Require<PlatformMover>().SetController(this);
}

void LiftPlatform::NoteCrossing(const Collider& other, bool isInside) {
  if (other.GetObject().HasTag("Player")) playerIn = isInside;
}

void LiftPlatform::UpdateMovement(Vec3& goalPosition, Quat&, float deltaTime) {
  // With a duration of 2, an update of 0.02 s shifts the fraction by 0.01.
  offset = MoveTowards(offset, playerIn ? 1.0f : 0.0f, deltaTime / duration);
  goalPosition = Lerp(startPos, endPos, offset);
}

}  // namespace Qel
