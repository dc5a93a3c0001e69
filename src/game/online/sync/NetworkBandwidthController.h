// Measures this client's traffic. While it sends too much, the streams of bears and bodies pause.
#pragma once

#include "game/online/session/QelNetBehaviour.h"

namespace Qel {

class NetworkBandwidthController : public QelNetBehaviour {
 public:
  static constexpr int REFRESH_FREQUENCY = 5;  // samples a second
  static constexpr int BANDWIDTH_LIMIT_IN_BYTES_PER_SECONDS = 4000;
  static constexpr int HOST_BANDWIDTH_LIMIT_IN_BYTES_PER_SECONDS = 8000;

  static bool IsBandwidthLimitReached();
  /// "640 B/s" or "1.25 kB/s".
  static std::string ToBandwidthStringWithUnit(int bandwidth);

  // Bytes a second
  int GetInBandwidth() const { return _latestInBandwidth * REFRESH_FREQUENCY; }
  int GetOutBandwidth() const { return _latestOutBandwidth * REFRESH_FREQUENCY; }

  void OnEnable() override;
  void OnDisable() override;

  /// Empty outside a room.
  static inline Ref<NetworkBandwidthController> instance;

 private:
  void OnNetworkStart() override { instance = this; }
  void OnNetworkStop() override;
  Routine UpdateBandwidth();

  // Bytes in the latest sample
  int _latestInBandwidth = 0;
  int _latestOutBandwidth = 0;
};

}  // namespace Qel
