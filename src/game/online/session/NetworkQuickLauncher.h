// Where a developer's shortcut straight into a party room would be set up: the region, the room and
// its size. The game itself never takes it; parties form in the lobby.
#pragma once

#include <string>

#include "engine/world/Component.h"

namespace Qel {

class NetworkQuickLauncher : public Component {
 public:
  static void Describe(Type<NetworkQuickLauncher>& type);

  std::string devRegion = "eu";
  std::string devRoomName = "dev";
  int maxSlots = 4;
  bool hasDisconnected = false;
};

}  // namespace Qel
