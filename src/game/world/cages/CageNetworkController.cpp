/*
 * Carries the cage's two events over the network: each is sent to the other clients, which repeat
 * it on their own copy of the cage. A client that does not own the view also asks for the present
 * state when its network starts, since events sent earlier did not reach it. The subscriptions
 * last from network start to network stop.
 */
#include "game/world/cages/CageNetworkController.h"

#include "engine/world/Type.h"
#include "game/online/overlay/MultiplayerUI.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerBearController.h"
#include "game/world/cages/BearCage.h"

namespace Qel {

void CageNetworkController::Describe(Type<CageNetworkController>& type) {
  type.Field("cageController", &CageNetworkController::cageController, Required)
      .With(RemoteCall("RpcCageOpened", &CageNetworkController::RpcCageOpened))
      .With(RemoteCall("RpcDispawnCage", &CageNetworkController::RpcDispawnCage))
      .With(RemoteCall("RpcRequestCageState", &CageNetworkController::RpcRequestCageState))
      .With(RemoteCall("RpcCageWasOpened", &CageNetworkController::RpcCageWasOpened));
}

void CageNetworkController::OnNetworkStart() {
  SubscribeToEvents();
  // The owner of the view has nobody to ask. Any other client takes its state from the first
  // controller it can reach.
  if (!View().IsMine())
    SendRpcToFirstReachableController(&CageNetworkController::RpcRequestCageState);
}

void CageNetworkController::SubscribeToEvents() {
  cageController->OnCageOpened.Subscribe(this, &CageNetworkController::SendOpenedCage);
  cageController->OnDispawnCage.Subscribe(this, &CageNetworkController::SendDispawnCage);
}

void CageNetworkController::UnsubscribeFromEvents() {
  // The cage may already be gone when the network stops.
  if (!cageController) return;
  cageController->OnCageOpened.Unsubscribe(this);
  cageController->OnDispawnCage.Unsubscribe(this);
}

void CageNetworkController::SendOpenedCage(PlayerBearController& openingPlayer) {
  // Only the client whose own player opened the cage sends this. An opening repeated by
  // RpcCageOpened is for a remote player, so it is not announced again.
  if (openingPlayer.IsLocalPlayer()) Rpc(RpcTarget::Others, &CageNetworkController::RpcCageOpened);
}

void CageNetworkController::SendDispawnCage() {
  Rpc(RpcTarget::Others, &CageNetworkController::RpcDispawnCage);
}

void CageNetworkController::RpcCageOpened(const MessageInfo& info) {
  const NetworkPlayerController* opener =
      session->playerListData.TryGetOwnedPlayerControllerFromRoomPlayer(&info.sender);
  // If the sender has no controller here, the cage is not opened by this call, but the message
  // below is still shown.
  if (opener && !opener->playerController->IsLocalPlayer()) {
    cageController->OpenCage(*opener->playerController);
  }
  if (MultiplayerUI::instance)
    MultiplayerUI::instance->ShowOpenCageMessage(*cageController, info.sender);
}

void CageNetworkController::RpcDispawnCage() { cageController->DispawnCage(); }

void CageNetworkController::RpcRequestCageState(const MessageInfo& info) {
  // A closed cage sends no answer, and the asking client leaves its cage as it is.
  if (cageController->IsOpen()) Rpc(info.sender, &CageNetworkController::RpcCageWasOpened);
}

// The answer names no player, so it cannot go through OpenCage, which needs one.
void CageNetworkController::RpcCageWasOpened() { cageController->CatchUpOnRescue(); }

}  // namespace Qel
