// The air gauge.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class OxygenMeterUI : public QelBehaviour {
 public:
  void SetOxygenValue(float) {}
  void PlayOxygenFX() {}
};

}  // namespace Qel
