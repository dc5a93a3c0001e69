// The title screen.
#pragma once

#include "game/core/SingletonBehavior.h"

namespace Qel {

class MainMenuController : public SingletonBehavior<MainMenuController> {
 public:
  static inline bool transitionFromSplashScreen = false;
};

}  // namespace Qel
