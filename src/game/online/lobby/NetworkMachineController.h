// The machine in the hub that leads to the lobby.
#pragma once

#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class NetworkMachineController : public QelBehaviour {
 public:
  static inline Ref<NetworkMachineController> instance;

  Event<> OnEnterNetwork;
  Event<> OnExitNetwork;
};

}  // namespace Qel
