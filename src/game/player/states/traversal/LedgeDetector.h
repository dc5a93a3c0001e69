// Finds a ledge, a top surface that meets a wall, with one ray down onto the top and one at the
// wall just below it.
#pragma once

#include "engine/world/Layers.h"
#include "engine/world/Object.h"

namespace Qel {

class LedgeDetector {
 public:
  struct LedgeData {
    /// Faces into the wall, with the top's normal as up.
    Quat Rotation() const { return LookRotation(-wallNormal, floorNormal); }

    bool isValid = false;
    Vec3 ledgePosition = VEC_ZERO;  // on the lip
    Vec3 floorNormal = VEC_ZERO;
    Vec3 wallNormal = VEC_ZERO;
    Object* floorObject = nullptr;
  };

  /// Looks for a top that far in front of the detector, and no higher than that above it.
  static LedgeData DetectLedge(Vec3 detectorPosition, Quat detectorRotation,
                               float horizontalCheckDistance, float verticalCheckDistance,
                               LayerMask layerMask);
};

}  // namespace Qel
