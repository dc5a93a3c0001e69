// Where a store's update prompt would go. On the desktop the package manager updates the game, so
// it does nothing.
#pragma once

#include "engine/world/Component.h"

namespace Qel {

class InAppUpdateManager : public Component {};

}  // namespace Qel
