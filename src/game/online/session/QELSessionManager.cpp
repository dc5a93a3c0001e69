/*
 * Runs the session around the player list, which the master changes and the others copy. When a
 * member enters or leaves, or a character is registered, the master's list raises
 * OnPlayerListUpdateRequested, and PublishPlayerList writes the list to a room property. The other
 * clients get it in OnRoomPropertiesChanged, replace their own list, refresh the character ids and
 * raise OnPlayerListUpdated. OnCreate has to come first, as it registers the network types and
 * makes the subscriptions that this path rests on.
 */
#include "game/online/session/QELSessionManager.h"

#include "engine/net/Net.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/LevelLoader.h"
#include "game/online/sync/NetworkCompressor.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/online/sync/RigidbodySerializationData.h"
#include "game/player/travel/PlayerSpawner.h"

namespace Qel {
namespace {

template <class T>
void RegisterSerializable(uint8_t code) {
  RegisterNetType<T>(code, T::Serialize, T::Deserialize);
}

/// These travel as the bytes that they hold.
template <class T>
void RegisterPacked(uint8_t code) {
  RegisterNetType<T>(
      code, [](const T& packed) { return packed.bytes; },
      [](ByteView bytes) { return T{Bytes(bytes.begin(), bytes.end())}; });
}

}  // namespace

bool QELSessionManager::IsInitialized() { return Net::IsInRoom(); }
bool QELSessionManager::IsOnline() { return Net::IsInRoom() && !Net::IsOfflineMode(); }
bool QELSessionManager::IsEventLobby() {
  return IsOnline() && Net::CurrentRoom()->MaxMembers() > DEFAULT_MAX_PLAYER_COUNT;
}

std::vector<RoomMember*> QELSessionManager::GetActivePlayersInRoom() {
  if (!Net::IsInRoom()) return {};
  std::vector<RoomMember*> members = Net::CurrentRoom()->Members();
  // Members can be in the room's list and yet be inactive; these are dropped from the copy, not
  // from the room.
  std::erase_if(members, [](const RoomMember* member) { return member->IsInactive(); });
  return members;
}

void QELSessionManager::OnCreate() {
  session = this;
  // Comes before the listening starts, since the player list in the room's properties is itself
  // one of these types.
  InitializeCustomNetworkTypes();
  Net::AddListener(*this);
  playerListData.OnPlayerListUpdateRequested.Subscribe(this, &QELSessionManager::PublishPlayerList);
  LevelLoader::OnLevelLoaded.Subscribe(this, SpawnPlayer);
}

void QELSessionManager::InitializeCustomNetworkTypes() {
  // The code tells the receiver how to read the bytes, so every client must use the same code for
  // the same type, and no two types may share one.
  RegisterSerializable<PlayerStateSerializationBuffer>(255);
  RegisterNetType<NetworkPlayerController*>(254, NetworkPlayerController::Serialize,
                                            NetworkPlayerController::Deserialize);
  RegisterPacked<CompressedVector3>(253);
  RegisterPacked<CompressedVector2>(252);
  RegisterPacked<CompressedQuaternion>(251);
  RegisterSerializable<RigidbodySerializationData>(250);
  RegisterSerializable<QELPlayerListData>(249);
}

void QELSessionManager::SpawnPlayer() {
  PlayerSpawner* spawner = PlayerSpawner::GetTargetSpawner();
  if (spawner && IsInitialized()) spawner->SpawnAllPlayers();
}

void QELSessionManager::OnJoinedRoom() {
  // Waits a frame, so that the lines below have filled the player list before anyone is spawned.
  QELUtils::InvokeAfterFrames(*this, 1, SpawnPlayer);
  // Takes in the list that was published before this client joined. On the master the call returns
  // at once.
  OnRoomPropertiesChanged(Net::CurrentRoom()->GetProperties());
  if (!Net::IsMaster()) return;
  // Entries from an earlier room would otherwise occupy slots in this one.
  playerListData.ClearPlayerData();
  AssignNewSlotToPlayer(Net::LocalMember());
}

void QELSessionManager::OnRoomPropertiesChanged(const Properties& changes) {
  // The master's own list is the source, and a property coming back must not overwrite it.
  if (Net::IsMaster()) return;
  const auto received = changes.Get<QELPlayerListData>(ROOM_PROPERTY_PLAYER_LIST_DATA);
  // Other properties change too, and such a change carries no list.
  if (!received) return;
  playerListData.OverridePlayerData(*received);
  // The ids are refreshed before the event, so that its subscribers find them up to date.
  UpdateAllCharactersIds();
  OnPlayerListUpdated.Raise();
}

void QELSessionManager::PublishPlayerList() {
  if (!Net::IsMaster()) return;
  Net::CurrentRoom()->SetProperties(
      {{ROOM_PROPERTY_PLAYER_LIST_DATA, NetValue::Of(playerListData)}});
  // Raised here because OnRoomPropertiesChanged returns early on the master.
  OnPlayerListUpdated.Raise();
}

void QELSessionManager::AssignNewSlotToPlayer(const RoomMember& member) {
  if (!Net::IsMaster()) return;
  // Takes the lowest free slot: with 0 and 2 taken, the newcomer gets 1. When every slot is taken,
  // the member stays unlisted.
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
