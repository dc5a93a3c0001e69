/*
 * Answers who owns and controls a view by asking the current room, and sends remote calls made on
 * it. A method is turned into its declared name, which travels in the call and is looked up again
 * in NetObjects::RunCall, for the local part as well.
 */
#include "engine/net/NetView.h"

#include "engine/net/NetClient.h"
#include "engine/world/TypeRegistry.h"

namespace Qel {
namespace {

// The first component that declares the method supplies the name; a method that none declares is
// an error of the caller and throws.
std::string_view NameOfCall(const Object& object, const MethodKey& method) {
  for (const Component* component : object.Components()) {
    for (const RemoteCall* call : component->GetType().Traits<RemoteCall>()) {
      if (call->Method() == method) return call->Name();
    }
  }
  throw std::logic_error("no component of " + object.Path() + " declares that remote call");
}

}  // namespace

RpcTarget::RpcTarget(const RoomMember& member) : _code(member.ActorNumber()) {}

void NetView::SetId(int id) { NetClient::Get().Objects().Register(*this, id); }

int NetView::CreatorActorNumber() const { return ViewIds::CreatorOf(_id); }

int NetView::OwnerActorNumber() const {
  const Room* room = Net::CurrentRoom();
  // Outside a room nobody can have taken the view over, so its creator counts as owner.
  return room ? room->OwnerOf(_id) : CreatorActorNumber();
}

RoomMember* NetView::Owner() const {
  const Room* room = Net::CurrentRoom();
  return room ? room->FindMember(room->OwnerOf(_id)) : nullptr;
}

RoomMember* NetView::Controller() const {
  const Room* room = Net::CurrentRoom();
  return room ? &room->ControllerOf(_id) : nullptr;
}

// Outside a room Controller is null, so no view is ours there.
bool NetView::IsMine() const { return Controller() == &Net::LocalMember(); }

void NetView::TransferOwnership(const RoomMember& owner) {
  if (_id != 0) NetClient::Get().TransferOwnership(_id, owner.ActorNumber());
}

void NetView::SendCall(RpcTarget target, const MethodKey& method, NetValues arguments) {
  // Looked up before the room is checked, so an undeclared method throws even when nothing would
  // be sent.
  const std::string_view name = NameOfCall(GetObject(), method);
  if (!Net::IsInRoom()) return;
  const Wire::Call call{.viewId = _id,
                        .target = std::max(target.Code(), 0),
                        .name = std::string(name),
                        .sentAt = static_cast<uint32_t>(Net::ServerTimestamp()),
                        .arguments = std::move(arguments)};
  RoomMember& local = Net::LocalMember();
  // Compares the target's own code, not the one in the call, where negative codes have become 0.
  // If we are actor 4, target 4 runs here and is not sent, and target 3 is sent and not run here.
  const bool isOnlyForUs = target.Code() == local.ActorNumber();
  // Sent first, so that the others hear it before whatever the local part sends in turn.
  if (_id != 0 && !isOnlyForUs) NetClient::Get().Submit(call);
  // A view without an id cannot be named to others, but its local part still runs.
  if (isOnlyForUs || target.Code() == RpcTarget::All) NetObjects::RunCall(*this, local, call);
}

void RegisterNetTypes(TypeRegistry& types) { types.Add<NetView>(); }

}  // namespace Qel
