/*
 * Keeps the room's members as entries of actor number, slot and view id, and turns that list into
 * bytes and back for the network. An entry holds numbers, not pointers, so its member and its
 * character are looked up anew on each request and can be null although the entry exists.
 * Registering and unregistering change the list first and raise OnPlayerListUpdateRequested last,
 * so a subscriber sees the finished list.
 */
#include "game/online/session/QELPlayerListData.h"

#include <fmt/core.h>

#include "engine/base/Lists.h"
#include "engine/net/Net.h"
#include "game/online/sync/NetworkPlayerController.h"

namespace Qel {

RoomMember* QELPlayerSessionData::GetRoomPlayer() const {
  return Net::IsInRoom() ? Net::CurrentRoom()->FindMember(actorNumber) : nullptr;
}

NetworkPlayerController* QELPlayerSessionData::GetOwnedPlayerController() const {
  const NetView* view =
      _ownedPlayerControllerViewId > 0 ? Net::FindView(_ownedPlayerControllerViewId) : nullptr;
  return view ? view->Get<NetworkPlayerController>() : nullptr;
}

void QELPlayerSessionData::SetOwnedPlayerController(const NetworkPlayerController* controller) {
  _ownedPlayerControllerViewId = controller ? controller->View().Id() : 0;
}

std::string QELPlayerSessionData::ToString() const {
  const RoomMember* member = GetRoomPlayer();
  const NetworkPlayerController* character = GetOwnedPlayerController();
  const std::string line = fmt::format("- {} (Actor {}) in slot {} with character {} (viewId={})",
                                       member ? member->Nickname() : "Loading", actorNumber, _slot,
                                       character ? character->GetObject().Name() : "[NULL VALUE]",
                                       _ownedPlayerControllerViewId);
  return member
             ? fmt::format("{}\n\tLast message {}s ago.", line, member->GetTimeSinceLastMessage())
             : line;
}

Bytes QELPlayerListData::Serialize(const QELPlayerListData& list) {
  ByteWriter writer;
  // The count and the slots are one byte each, so neither may exceed 255. Three players take 1 + 3
  // * 9 = 28 bytes.
  writer.U8(list._playersData.size());
  for (const QELPlayerSessionData& entry : list._playersData) {
    writer.I32(entry.GetActorNumber())
        .U8(entry.GetSlot())
        .I32(entry.GetOwnedPlayerControllerViewId());
  }
  return writer.Take();
}

QELPlayerListData QELPlayerListData::Deserialize(ByteView bytes) {
  ByteReader reader(bytes);
  QELPlayerListData list;
  for (int left = reader.U8(); left > 0; --left) {
    // Declarators are evaluated from left to right, so the reads follow the order in which
    // Serialize writes.
    const int actor = reader.I32(), slot = reader.U8(), viewId = reader.I32();
    // IndexOfActor finds just the first match, so a second entry for the same actor could not be
    // reached through its member.
    if (list.IndexOfActor(actor) >= 0) throw MalformedData("a player is listed twice");
    // Slots count from 0, so in a room for 4 the slot 4 is refused. Outside a room there is no
    // limit to compare with.
    if (Net::IsInRoom() && slot >= Net::CurrentRoom()->MaxMembers())
      throw MalformedData("no such slot");
    list._playersData.emplace_back(actor, slot, viewId);
  }
  return list;
}

int QELPlayerListData::IndexOfActor(int actorNumber) const {
  const auto found =
      std::ranges::find(_playersData, actorNumber, &QELPlayerSessionData::GetActorNumber);
  return found == _playersData.end() ? -1 : static_cast<int>(found - _playersData.begin());
}

const QELPlayerSessionData* QELPlayerListData::GetPlayerData(const RoomMember* member) const {
  const int index = member ? IndexOfActor(member->ActorNumber()) : -1;
  // Points into the vector: registering, unregistering, clearing or overriding can leave it
  // dangling, so it should not be kept.
  return index >= 0 ? &_playersData[index] : nullptr;
}

const QELPlayerSessionData* QELPlayerListData::TryGetPlayerDataFromSlot(int slot) const {
  const auto found = std::ranges::find(_playersData, slot, &QELPlayerSessionData::GetSlot);
  return found == _playersData.end() ? nullptr : &*found;
}

NetworkPlayerController* QELPlayerListData::TryGetOwnedPlayerControllerFromRoomPlayer(
    const RoomMember* member) const {
  const QELPlayerSessionData* entry = GetPlayerData(member);
  return entry ? entry->GetOwnedPlayerController() : nullptr;
}

// Gives 0 both for an empty list and for one whose sole player sits in slot 0.
int QELPlayerListData::GetHighestSlotNumber() const {
  int highest = 0;
  for (const QELPlayerSessionData& entry : _playersData)
    highest = std::max(highest, entry.GetSlot());
  return highest;
}

std::string QELPlayerListData::ToString() const {
  std::string text = fmt::format("{} players in session:\n", Count(_playersData));
  for (const QELPlayerSessionData& entry : _playersData) text += entry.ToString() + "\n";
  return text;
}

void QELPlayerListData::RegisterNewPlayer(const RoomMember& member, int slot) {
  // A member who is already listed keeps the old slot, and no event is raised. Whether the new
  // slot is free is for the caller to check.
  if (IsPlayerRegistered(&member)) return;
  _playersData.emplace_back(member.ActorNumber(), slot);
  OnPlayerListUpdateRequested.Raise();
}

void QELPlayerListData::UnregisterPlayer(const RoomMember& member) {
  const int index = IndexOfActor(member.ActorNumber());
  if (index < 0) return;
  // The other entries keep their slots, so a gap can remain: removing slot 1 from 0, 1, 2 leaves 0
  // and 2.
  _playersData.erase(_playersData.begin() + index);
  OnPlayerListUpdateRequested.Raise();
}

void QELPlayerListData::RegisterOwnedPlayerController(const RoomMember& member,
                                                      const NetworkPlayerController& controller) {
  const int index = IndexOfActor(member.ActorNumber());
  if (index < 0) return;
  // Must be looked up before the next line overwrites the view id that leads to it.
  const NetworkPlayerController* previous = _playersData[index].GetOwnedPlayerController();
  _playersData[index].SetOwnedPlayerController(&controller);
  // Registering the same controller again must not destroy it. The entry already names the new one
  // here, so the list does not refer to the character being destroyed.
  if (previous && previous != &controller) Net::Destroy(previous->GetObject());
  OnPlayerListUpdateRequested.Raise();
}

}  // namespace Qel
