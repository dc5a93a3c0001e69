#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/online/session/OfflineModeManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/sync/NetworkPlayerController.h"

namespace Qel {

void RegisterOnlineTypes(TypeRegistry& types) {
  types.Add<QELSessionManager>();
  types.Add<OfflineModeManager>();
  types.Add<NetworkPlayerController>();
}

}  // namespace Qel
