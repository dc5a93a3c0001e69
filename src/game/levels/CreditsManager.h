// What the rest of the game asks of the credits, which have no scene yet.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class CreditsManager : public QelBehaviour {
 public:
  static inline bool displaySpeedrunTime = false;
};

}  // namespace Qel
