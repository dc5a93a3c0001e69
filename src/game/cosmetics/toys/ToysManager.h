// The scene's register of the toys that emotes place in the world, reached as the game manager's
// `toysManager`. The toys themselves are not built yet, so it holds nothing so far.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class ToysManager : public QelBehaviour {
 public:
  enum class ToyType { None, Egg, SoccerBall, SoccerGoal, ColorFlag, RacingFlag };
};

}  // namespace Qel
