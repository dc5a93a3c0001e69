// Raises an event when a player enters.
#pragma once

#include "engine/world/SceneEvent.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class TriggerAction : public PlayerTrigger {
 public:
  SceneEvent<Ref<PlayerControllerBase>> enterAction;
};

}  // namespace Qel
