// What an emote does beyond its clip.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class EmoteBehaviour : public QelBehaviour {
 public:
  virtual void SetPlayer(PlayerBearController&, uint8_t /*randomSeed*/) {}
};

}  // namespace Qel
