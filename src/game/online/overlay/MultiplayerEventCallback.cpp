/*
 * Raises onNetworkStart when a room is online and onNetworkEnd when it is left; OnStart reports
 * whichever state holds at that moment.
 */
#include "game/online/overlay/MultiplayerEventCallback.h"

#include "engine/world/Type.h"
#include "game/online/session/QELSessionManager.h"

namespace Qel {

void MultiplayerEventCallback::Describe(Type<MultiplayerEventCallback>& type) {
  type.Field("onNetworkStart", &MultiplayerEventCallback::onNetworkStart)
      .Field("onNetworkEnd", &MultiplayerEventCallback::onNetworkEnd);
}

void MultiplayerEventCallback::OnStart() {
  if (!QELSessionManager::IsOnline()) return onNetworkEnd.Raise();
  onNetworkStart.Raise();
  _hasBeenCalled = true;
}

void MultiplayerEventCallback::OnJoinedRoom() {
  if (!QELSessionManager::IsOnline()) return;
  onNetworkStart.Raise();
  _hasBeenCalled = true;
}

void MultiplayerEventCallback::OnLeftRoom() {
  // Clearing the flag while reading it means that leaving a room for which no start was raised
  // stays silent.
  if (!std::exchange(_hasBeenCalled, false)) return;
  onNetworkEnd.Raise();
}

}  // namespace Qel
