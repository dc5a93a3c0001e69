// The tips of the companion.
#pragma once

#include "game/core/SingletonBehavior.h"

namespace Qel {

class ZavoriTipsUI : public SingletonBehavior<ZavoriTipsUI> {
 public:
  void ShowTip(const std::string& /*key*/) {}
  void DisableTipUI() {}
};

}  // namespace Qel
