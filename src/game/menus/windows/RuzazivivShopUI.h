// The window of the daily missions' counter.
#pragma once

#include "game/core/ui/UIWindow.h"

namespace Qel {

class RuzazivivShopUI : public UIWindow {
 public:
  void OnOpenUI() {}
};

}  // namespace Qel
