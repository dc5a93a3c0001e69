// Tells the rest of the party when a cage is opened and when it goes away.
#pragma once

#include "game/online/session/QelNetBehaviour.h"

namespace Qel {

class BearCage;

class CageNetworkController : public QelNetBehaviour {
 public:
  static void Describe(Type<CageNetworkController>& type);

 private:
  void OnNetworkStart() override;
  void OnNetworkStop() override { UnsubscribeFromEvents(); }
  void SubscribeToEvents();
  void UnsubscribeFromEvents();
  void SendOpenedCage(PlayerBearController& openingPlayer);
  void SendDispawnCage();

  void RpcCageOpened(const MessageInfo& info);
  void RpcDispawnCage();
  // Whoever joins after a rescue finds its key gone, and must not find the bear still caged.
  void RpcRequestCageState(const MessageInfo& info);
  void RpcCageWasOpened();

  Ref<BearCage> cageController;
};

}  // namespace Qel
