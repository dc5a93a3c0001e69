// A friendly character.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class NPC : public QelBehaviour {
 public:
  static constexpr Vec3 BOUNCED_ON_SCALE{1.4f, 0.7f, 1.4f};
  static constexpr Vec3 STOMPED_ON_SCALE{1.6f, 0.4f, 1.6f};

  void OnPlayerBounce(bool /*isStomp*/) {}

  float bounceFactor = 1;
};

}  // namespace Qel
