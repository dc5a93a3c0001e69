// The last boss.
#pragma once

#include "engine/base/Event.h"
#include "game/core/SingletonBehavior.h"

namespace Qel {

class PurpleBearBoss : public SingletonBehavior<PurpleBearBoss> {
 public:
  Event<> OnChangePhase;
};

}  // namespace Qel
