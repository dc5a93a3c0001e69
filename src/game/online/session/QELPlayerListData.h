// Who is in the party: each member's slot and networked bear. The master keeps it and publishes it.
#pragma once

#include <vector>

#include "engine/base/Bytes.h"
#include "engine/base/Event.h"

namespace Qel {

class NetworkPlayerController;
class RoomMember;

class QELPlayerSessionData {
 public:
  QELPlayerSessionData(int actor, int slot, int viewId = 0)
      : actorNumber(actor), _slot(slot), _ownedPlayerControllerViewId(viewId) {}

  int GetActorNumber() const { return actorNumber; }
  /// Decides the spawn point and the colour.
  int GetSlot() const { return _slot; }
  int GetOwnedPlayerControllerViewId() const { return _ownedPlayerControllerViewId; }
  /// Both are null while unknown.
  RoomMember* GetRoomPlayer() const;
  NetworkPlayerController* GetOwnedPlayerController() const;
  void SetOwnedPlayerController(const NetworkPlayerController* controller);
  std::string ToString() const;

 private:
  int actorNumber;
  int _slot;
  int _ownedPlayerControllerViewId;  // 0 for none
};

class QELPlayerListData {
 public:
  /// A count byte, then for each entry its actor (4 bytes), slot (1) and view id (4).
  static Bytes Serialize(const QELPlayerListData& list);
  /// Throws MalformedData, also for a repeated actor or a slot that the room does not have.
  static QELPlayerListData Deserialize(ByteView bytes);

  /// In order of registration.
  const std::vector<QELPlayerSessionData>& GetPlayerDictionary() const { return _playersData; }
  /// These three are null when there is no such entry.
  const QELPlayerSessionData* GetPlayerData(const RoomMember* member) const;
  const QELPlayerSessionData* TryGetPlayerDataFromSlot(int slot) const;
  NetworkPlayerController* TryGetOwnedPlayerControllerFromRoomPlayer(
      const RoomMember* member) const;
  bool IsPlayerRegistered(const RoomMember* member) const {
    return GetPlayerData(member) != nullptr;
  }
  int GetHighestSlotNumber() const;
  std::string ToString() const;

  // These three raise OnPlayerListUpdateRequested when they change something.
  void RegisterNewPlayer(const RoomMember& member, int slot);
  void UnregisterPlayer(const RoomMember& member);
  /// Destroys, for everyone, the bear that the member had before.
  void RegisterOwnedPlayerController(const RoomMember& member,
                                     const NetworkPlayerController& controller);

  void ClearPlayerData() { _playersData.clear(); }
  void OverridePlayerData(const QELPlayerListData& other) { _playersData = other._playersData; }

  Event<> OnPlayerListUpdateRequested;

 private:
  int IndexOfActor(int actorNumber) const;

  std::vector<QELPlayerSessionData> _playersData;
};

}  // namespace Qel
