/*
 * Hands changes to the room on to the client as requests, and works out who owns and who controls
 * a view.
 */
#include "engine/net/Room.h"

#include "engine/net/NetClient.h"

namespace Qel {

void Room::SetOpen(bool isOpen) {
  if (!Net::IsMaster()) return;
  // Holds here at once, without waiting for the relay.
  _options.isOpen = isOpen;
  NetClient::Get().Submit(Wire::Opening{isOpen});
}

RoomMember* Room::FindMember(int actorNumber) const {
  const auto found = std::ranges::find(_members, actorNumber, &RoomMember::ActorNumber);
  return found == _members.end() ? nullptr : *found;
}

void Room::Remove(const RoomMember& member) {
  NetClient::Get().Submit(Wire::Removal{member.ActorNumber()});
}

void Room::SetProperties(Properties changes) {
  NetClient::Get().Submit(Wire::RoomWrite{std::move(changes)});
}

int Room::OwnerOf(int viewId) const {
  const auto transferred = _owners.find(viewId);
  return transferred == _owners.end() ? ViewIds::CreatorOf(viewId) : transferred->second;
}

RoomMember& Room::ControllerOf(int viewId) const {
  RoomMember* owner = FindMember(OwnerOf(viewId));
  // An untransferred view of the scene has owner 0, a number that no member bears, so it falls to
  // the master.
  return owner && !owner->IsInactive() ? *owner : Master();
}

}  // namespace Qel
