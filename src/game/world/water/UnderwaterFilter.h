// Tints the picture under water.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class UnderwaterFilter : public QelBehaviour {
 public:
  void EnableFilter(bool) {}
};

}  // namespace Qel
