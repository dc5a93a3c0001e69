// A volume in which the companion gives the local player a word of advice, once in a visit.
#pragma once

#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class ZavoriTipTrigger : public PlayerTrigger {
 public:
  static void Describe(Type<ZavoriTipTrigger>& type);

  /// The player's setting.
  static inline bool activated = true;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;

  std::string text;  // a text key
};

}  // namespace Qel
