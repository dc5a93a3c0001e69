// What the rest of the game asks of the climb challenge, which has no scene yet.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class ClimbChallengeController : public QelBehaviour {
 public:
  static bool IsActive() { return instance; }
  void ExitChallenge() {}

  static inline Ref<ClimbChallengeController> instance;
};

}  // namespace Qel
