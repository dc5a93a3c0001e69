// Packs positions and rotations into few bytes.
#pragma once

#include "engine/base/Bounds.h"

namespace Qel {

class NetworkCompressor {
 public:
  static void SetLevelBounds(const Bounds&) {}
};

}  // namespace Qel
