// The run-long session, reached as `session`: it keeps the room's player list, and has the bears
// spawned whenever a room is joined or a scene has loaded.
#pragma once

#include "engine/net/RoomListener.h"
#include "game/core/QelBehaviour.h"
#include "game/online/session/QELPlayerListData.h"

namespace Qel {

class QELSessionManager : public QelBehaviour, public IRoomListener {
 public:
  static constexpr int DEFAULT_MAX_PLAYER_COUNT = 4;
  /// How long the seat of a member who dropped out is kept.
  static constexpr int PLAYER_TIMEOUT_IN_SECONDS = 30;
  static constexpr const char* ROOM_PROPERTY_PLAYER_LIST_DATA = "PlayerListData";
  static constexpr const char* ROOM_PROPERTY_LEVEL_LOADING_DATA = "Level";

  /// In a room, the offline one included.
  static bool IsInitialized();
  static bool IsOnline();
  /// A room for more than a party.
  static bool IsEventLobby();
  static std::vector<RoomMember*> GetActivePlayersInRoom();
  static void SpawnPlayer();

  // These three only act on the master.
  void AssignNewSlotToPlayer(const RoomMember& member);
  void RemovePlayerFromSlot(const RoomMember& member);
  void RegisterPlayerObject(const RoomMember& member, const NetworkPlayerController& controller);
  void UpdateAllCharactersIds();

  void OnCreate() override;
  void OnJoinedRoom() override;
  void OnLeftRoom() override { playerListData.ClearPlayerData(); }
  void OnMemberEntered(RoomMember& member) override { AssignNewSlotToPlayer(member); }
  void OnMemberLeft(RoomMember& member) override { RemovePlayerFromSlot(member); }
  void OnRoomPropertiesChanged(const Properties& changes) override;

  QELPlayerListData playerListData;
  Event<> OnPlayerListUpdated;

 private:
  static void InitializeCustomNetworkTypes();
  void PublishPlayerList();
};

}  // namespace Qel
