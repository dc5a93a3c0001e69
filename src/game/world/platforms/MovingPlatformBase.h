// Base of the moving platforms.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class MovingPlatformBase : public QelBehaviour {
 public:
  int uniqueId = 0;
};

}  // namespace Qel
