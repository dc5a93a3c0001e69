// A place where Zavori has a tip.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class ZavoriTipTrigger : public QelBehaviour {
 public:
  static inline bool activated = true;
};

}  // namespace Qel
