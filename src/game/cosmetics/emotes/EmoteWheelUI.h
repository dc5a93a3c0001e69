// What the rest of the game asks of the emote wheel, which has no screen yet.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class EmoteWheelUI : public QelBehaviour {
 public:
  bool IsActive() const { return GetObject().IsActiveSelf(); }
  void TogglePanel() {}
  void ForceCloseWheelInstant() { isMenuOpen = false; }

  static inline bool isMenuOpen = false;
};

}  // namespace Qel
