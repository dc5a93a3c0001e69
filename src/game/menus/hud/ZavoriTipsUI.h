// The tips of the companion.
#pragma once

#include "game/core/SingletonBehavior.h"

namespace Qel {

class ZavoriTipsUI : public SingletonBehavior<ZavoriTipsUI> {
 public:
  void DisableTipUI() {}
};

}  // namespace Qel
