// Starts a cinematic.
#pragma once

#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class CinematicTrigger : public PlayerTrigger {};

}  // namespace Qel
