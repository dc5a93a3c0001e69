// Finds a top surface that meets a wall.
#pragma once

#include "engine/world/Layers.h"
#include "engine/world/Object.h"

namespace Qel {

class LedgeDetector {
 public:
  struct LedgeData {
    bool isValid = false;
    Vec3 ledgePosition, floorNormal, wallNormal;
    Object* floorObject = nullptr;
  };

  static LedgeData DetectLedge(Vec3 /*detectorPosition*/, Quat /*detectorRotation*/,
                               float /*horizontalCheckDistance*/, float /*verticalCheckDistance*/,
                               LayerMask) {
    return {};
  }
};

}  // namespace Qel
