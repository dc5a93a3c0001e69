// A rock that drops from above.
#pragma once

#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class FallingRock : public QelBehaviour {
 public:
  Event<> OnHitGroundEvent;
};

}  // namespace Qel
