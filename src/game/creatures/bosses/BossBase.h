// Base of the levels' bosses.
#pragma once

#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class BossBase : public QelBehaviour {
 public:
  void TriggerBossVoteTeleporter() {}

  static inline Ref<BossBase> currentBoss;
  bool hasPlayerEnteredRoom = false;
  Event<> OnEnteredBossRoomApplied;
  Event<> OnBossFightStartApplied;
  Event<int> OnBossHealthUpdate;
  int health = 0;
};

}  // namespace Qel
