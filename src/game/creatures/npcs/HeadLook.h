// Turns a head toward the local player.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class HeadLook : public QelBehaviour {};

}  // namespace Qel
