/*
 * Samples the network's running byte totals five times a second and compares the outgoing rate
 * with a limit that depends on whether this client is the master.
 */
#include "game/online/sync/NetworkBandwidthController.h"

#include <fmt/core.h>

#include "engine/net/Net.h"

namespace Qel {

bool NetworkBandwidthController::IsBandwidthLimitReached() {
  const int limit = Net::IsMaster() ? HOST_BANDWIDTH_LIMIT_IN_BYTES_PER_SECONDS
                                    : BANDWIDTH_LIMIT_IN_BYTES_PER_SECONDS;
  // Strictly above: 800 bytes in a sample make 4000 B/s, which a client may still send. Without an
  // instance there is no limit.
  return instance && instance->GetOutBandwidth() > limit;
}

std::string NetworkBandwidthController::ToBandwidthStringWithUnit(int bandwidth) {
  return bandwidth >= 1000 ? fmt::format("{:.2f} kB/s", bandwidth / 1000.0)
                           : fmt::format("{} B/s", bandwidth);
}

void NetworkBandwidthController::OnEnable() {
  QelNetBehaviour::OnEnable();
  StartRoutine(UpdateBandwidth());
}

void NetworkBandwidthController::OnDisable() {
  QelNetBehaviour::OnDisable();
  StopAllRoutines();
}

void NetworkBandwidthController::OnNetworkStop() {
  // Another controller may have taken the place since, and must keep it.
  if (instance == this) instance = nullptr;
}

Routine NetworkBandwidthController::UpdateBandwidth() {
  for (int64_t received = 0, sent = 0;;) {
    // The float matters, as 1 / 5 in integers would be 0. Real time keeps the samples even while
    // the game is paused.
    co_await RealSeconds(1.0f / REFRESH_FREQUENCY);
    _latestInBandwidth = static_cast<int>(Net::BytesReceived() - received);
    _latestOutBandwidth = static_cast<int>(Net::BytesSent() - sent);
    received = Net::BytesReceived();
    sent = Net::BytesSent();
  }
}

}  // namespace Qel
