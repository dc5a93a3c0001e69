/*
 * Hands the platform to its mover and, while it is enabled, compares its own tick with the
 * server's at each network tick, jumping to the server's when the two are 5 or more apart.
 */
#include "game/world/platforms/MovingPlatformBase.h"

#include "game/online/sync/NetworkClock.h"
#include "game/world/platforms/MovingPlatformManager.h"

namespace Qel {

void MovingPlatformBase::OnEnable() {
  NetworkClock::OnNetworkTick.Subscribe(this, &MovingPlatformBase::OnNetworkTick);
}

void MovingPlatformBase::OnDisable() { NetworkClock::OnNetworkTick.Unsubscribe(this); }

void MovingPlatformBase::InitializePlatform() {
  // Only the mover may move it, so it leaves any parent that might.
  if (platformManager) GetObject().SetParent(&platformManager->GetObject());
  Require<PlatformMover>().SetController(this);
}

void MovingPlatformBase::OnNetworkTick(uint32_t serverTick) {
  constexpr int RESYNC_THRESHOLD = 5;
  // The unsigned difference is read as signed, so a platform behind the server counts properly: 3
  // - 5 gives -2, not some four billion.
  const int64_t drift = static_cast<int32_t>(GetPlatformTick() - serverTick);
  if (std::abs(drift) >= RESYNC_THRESHOLD) ApplyNewPlatformTick(serverTick);
}

}  // namespace Qel
