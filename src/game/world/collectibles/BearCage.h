// A cage with a bear to free.
#pragma once

#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class BearCage : public QelBehaviour {
 public:
  /// With the bear's id.
  static inline Event<int> OnAnyCageOpened;
};

}  // namespace Qel
