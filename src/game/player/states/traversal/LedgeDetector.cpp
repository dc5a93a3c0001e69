/*
 * Casts down ahead of the detector for a top, then uses the slope found there to aim a second ray
 * at the wall under it. If either ray misses, the result keeps isValid false.
 */
#include "game/player/states/traversal/LedgeDetector.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Qel {
namespace {

constexpr float WALL_CHECK_OFFSET = -0.1f;  // of the wall ray from the top

}  // namespace

LedgeDetector::LedgeData LedgeDetector::DetectLedge(Vec3 detectorPosition, Quat detectorRotation,
                                                    float horizontalCheckDistance,
                                                    float verticalCheckDistance,
                                                    LayerMask layerMask) {
  const Vec3 ahead = detectorPosition + detectorRotation * VEC_FORWARD * horizontalCheckDistance;
  // The ray ends level with the detector, so a top below that is not found.
  const auto floor = Physics::Raycast(ahead + VEC_UP * verticalCheckDistance, VEC_DOWN,
                                      verticalCheckDistance, layerMask);
  if (!floor) return {};

  // The wall ray runs parallel to the top, so on a slope it starts lower or higher.
  const Vec3 back = Horizontal(detectorPosition - floor->point);
  // A flat top gives an angle of 90 and a drop of about 0. One that rises away at 30 degrees gives
  // 60, and 0.5 back the drop is 0.5 / tan 60 = 0.29.
  const float slopeDrop = Length(back) / std::tan(Angle(floor->normal, back) * DEG_TO_RAD);
  if (!std::isfinite(slopeDrop)) return {};
  const Vec3 origin = floor->point + back + VEC_UP * (WALL_CHECK_OFFSET - slopeDrop);
  const auto wall = Physics::Raycast(origin, -Normalized(ProjectOnPlane(back, floor->normal)),
                                     Distance(origin, floor->point), layerMask);
  if (!wall) return {};

  return {.isValid = true,
          .ledgePosition = wall->point - VEC_UP * WALL_CHECK_OFFSET,
          .floorNormal = floor->normal,
          .wallNormal = wall->normal,
          .floorObject = &floor->collider->GetObject()};
}

}  // namespace Qel
