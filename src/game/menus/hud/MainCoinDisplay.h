// The coin counter.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class MainCoinDisplay : public QelBehaviour {
 public:
  void UpdateCoinDisplay() {}

  Ref<Object> animatedCoin;
};

}  // namespace Qel
