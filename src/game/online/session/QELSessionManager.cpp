#include "game/online/session/QELSessionManager.h"

#include "engine/net/Net.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/LevelLoader.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/travel/PlayerSpawner.h"

namespace Qel {

bool QELSessionManager::IsInitialized() { return Net::IsInRoom(); }
bool QELSessionManager::IsOnline() { return Net::IsInRoom() && !Net::IsOfflineMode(); }
bool QELSessionManager::IsEventLobby() {
  return IsOnline() && Net::CurrentRoom()->MaxMembers() > DEFAULT_MAX_PLAYER_COUNT;
}

std::vector<RoomMember*> QELSessionManager::GetActivePlayersInRoom() {
  if (!Net::IsInRoom()) return {};
  std::vector<RoomMember*> members = Net::CurrentRoom()->Members();
  std::erase_if(members, [](const RoomMember* member) { return member->IsInactive(); });
  return members;
}

void QELSessionManager::OnCreate() {
  session = this;
  InitializeCustomNetworkTypes();
  Net::AddListener(*this);
  playerListData.OnPlayerListUpdateRequested.Subscribe(this, &QELSessionManager::PublishPlayerList);
  LevelLoader::OnLevelLoaded.Subscribe(this, SpawnPlayer);
}

void QELSessionManager::InitializeCustomNetworkTypes() {
  RegisterNetType<QELPlayerListData>(249, QELPlayerListData::Serialize,
                                     QELPlayerListData::Deserialize);
}

void QELSessionManager::SpawnPlayer() {
  PlayerSpawner* spawner = PlayerSpawner::GetTargetSpawner();
  if (spawner && IsInitialized()) spawner->SpawnAllPlayers();
}

void QELSessionManager::OnJoinedRoom() {
  QELUtils::InvokeAfterFrames(*this, 1, SpawnPlayer);
  OnRoomPropertiesChanged(Net::CurrentRoom()->GetProperties());
  if (!Net::IsMaster()) return;
  playerListData.ClearPlayerData();
  AssignNewSlotToPlayer(Net::LocalMember());
}

void QELSessionManager::OnRoomPropertiesChanged(const Properties& changes) {
  if (Net::IsMaster()) return;
  const auto received = changes.Get<QELPlayerListData>(ROOM_PROPERTY_PLAYER_LIST_DATA);
  if (!received) return;
  playerListData.OverridePlayerData(*received);
  UpdateAllCharactersIds();
  OnPlayerListUpdated.Raise();
}

void QELSessionManager::PublishPlayerList() {
  if (!Net::IsMaster()) return;
  Net::CurrentRoom()->SetProperties(
      {{ROOM_PROPERTY_PLAYER_LIST_DATA, NetValue::Of(playerListData)}});
  OnPlayerListUpdated.Raise();
}

void QELSessionManager::AssignNewSlotToPlayer(const RoomMember& member) {
  if (!Net::IsMaster()) return;
  for (int slot = 0; slot < Net::CurrentRoom()->MaxMembers(); ++slot) {
    if (!playerListData.TryGetPlayerDataFromSlot(slot))
      return playerListData.RegisterNewPlayer(member, slot);
  }
}

void QELSessionManager::RemovePlayerFromSlot(const RoomMember& member) {
  if (Net::IsMaster()) playerListData.UnregisterPlayer(member);
}

void QELSessionManager::RegisterPlayerObject(const RoomMember& member,
                                             const NetworkPlayerController& controller) {
  if (Net::IsMaster()) playerListData.RegisterOwnedPlayerController(member, controller);
}

void QELSessionManager::UpdateAllCharactersIds() {
  for (const QELPlayerSessionData& entry : playerListData.GetPlayerDictionary()) {
    if (NetworkPlayerController* character = entry.GetOwnedPlayerController())
      character->UpdatePlayerId();
  }
}

}  // namespace Qel
