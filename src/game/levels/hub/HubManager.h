// The hub.
#pragma once

#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class HubManager : public QelBehaviour {
 public:
  static inline Ref<HubManager> instance;
  static inline std::string respawnPoint;

  /// True when it was loaded.
  Event<bool> OnClimbChallengeLoadStatusChange;
};

}  // namespace Qel
