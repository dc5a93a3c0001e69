// Stands on the object of a collider that reacts to being stomped.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class StompDetector : public QelBehaviour {
 public:
  virtual void OnPlayerStomp(PlayerBearController& stompingPlayer) = 0;
};

}  // namespace Qel
