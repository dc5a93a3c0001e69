// The hub.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class HubManager : public QelBehaviour {
 public:
  static inline Ref<HubManager> instance;
  static inline std::string respawnPoint;
};

}  // namespace Qel
