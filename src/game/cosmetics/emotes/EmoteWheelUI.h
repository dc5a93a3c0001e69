// What the rest of the game asks of the emote wheel, which has no screen yet.
#pragma once

#include "game/core/QelBehaviour.h"
#include "game/cosmetics/emotes/EmoteName.h"

namespace Qel {

class EmoteWheelUI : public QelBehaviour {
 public:
  void EnableEmote(EmoteName, bool /*enable*/) {}
  bool IsActive() const { return GetObject().IsActiveSelf(); }
  void TogglePanel() {}
  void ForceCloseWheelInstant() { isMenuOpen = false; }

  static inline bool isMenuOpen = false;
};

}  // namespace Qel
