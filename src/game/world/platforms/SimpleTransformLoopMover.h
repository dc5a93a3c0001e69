// Moves an object to and fro.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class SimpleTransformLoopMover : public QelBehaviour {
 public:
  /// Units a second.
  float GetMovementSpeed() const { return 0; }
};

}  // namespace Qel
