// Base of the levels' bosses.
#pragma once

#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class BossBase : public QelBehaviour {
 public:
  Event<> OnEnteredBossRoomApplied;
  Event<> OnBossFightStartApplied;
  Event<int> OnBossHealthUpdate;
  int health = 0;
};

}  // namespace Qel
