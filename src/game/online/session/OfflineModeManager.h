// Puts solo play in a room of its own, so that networked components run the same way alone as in a
// party. Every play scene has one: its start is what restores that room after a disconnect.
#pragma once

#include "engine/net/RoomBehaviour.h"

namespace Qel {

class OfflineModeManager : public RoomBehaviour {
 public:
  /// Does nothing inside a room.
  static void TryStartOfflineMode();

  void OnStart() override { TryStartOfflineMode(); }
  void OnConnectedToMaster() override;

 private:
  static Routine WaitForDisconnect();
};

}  // namespace Qel
