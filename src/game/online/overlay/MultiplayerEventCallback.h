// Lets a scene switch things on and off as online play begins and ends.
#pragma once

#include "engine/net/RoomBehaviour.h"
#include "engine/world/SceneEvent.h"

namespace Qel {

class MultiplayerEventCallback : public RoomBehaviour {
 public:
  static void Describe(Type<MultiplayerEventCallback>& type);
  void OnStart() override;
  void OnJoinedRoom() override;
  void OnLeftRoom() override;

  SceneEvent<> onNetworkStart;
  SceneEvent<> onNetworkEnd;

 private:
  bool _hasBeenCalled = false;
};

}  // namespace Qel
