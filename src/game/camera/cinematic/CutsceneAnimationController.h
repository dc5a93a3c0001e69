// A cutscene that an animator plays.
#pragma once

#include "engine/world/SceneEvent.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class CutsceneAnimationController : public QelBehaviour {
 public:
  SceneEvent<> onAnimationStart;
};

}  // namespace Qel
