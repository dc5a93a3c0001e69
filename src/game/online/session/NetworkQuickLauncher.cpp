/*
 * Registers the launcher's three settings as fields; hasDisconnected is not registered with them.
 */
#include "game/online/session/NetworkQuickLauncher.h"

#include "engine/world/Type.h"

namespace Qel {

void NetworkQuickLauncher::Describe(Type<NetworkQuickLauncher>& type) {
  type.Field("devRegion", &NetworkQuickLauncher::devRegion)
      .Field("devRoomName", &NetworkQuickLauncher::devRoomName)
      .Field("maxSlots", &NetworkQuickLauncher::maxSlots);
}

}  // namespace Qel
