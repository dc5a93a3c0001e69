// The windows that a death opens.
#pragma once

#include "game/core/ui/UIWindow.h"

namespace Qel {

class GameOverUI : public UIWindow {};

class GameOverMultiplayerUI : public UIWindow {};

}  // namespace Qel
