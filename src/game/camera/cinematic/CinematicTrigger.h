// Starts a cinematic.
#pragma once

#include "engine/world/SceneEvent.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class CinematicTrigger : public PlayerTrigger {
 public:
  SceneEvent<> endCallback;
};

}  // namespace Qel
