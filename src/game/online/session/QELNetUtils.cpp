/*
 * Picks the member who acts for an object or for the room: the natural candidate if it is
 * reachable, and otherwise the local member, so the answer can differ between clients.
 */
#include "game/online/session/QELNetUtils.h"

#include "engine/net/Net.h"

namespace Qel::QELNetUtils {
namespace {

bool IsLocal(const RoomMember* member) { return member && member->IsLocal(); }

}  // namespace

RoomMember& GetFirstReachablePlayer(RoomMember& candidate) {
  return candidate.IsReachable() ? candidate : Net::LocalMember();
}

RoomMember* GetFirstReachableController(const NetView* view) {
  RoomMember* controller = view ? view->Controller() : nullptr;
  return controller ? &GetFirstReachablePlayer(*controller) : Net::Master();
}

RoomMember* GetFirstReachableRoomAuthority() {
  RoomMember* master = Net::Master();
  return master ? &GetFirstReachablePlayer(*master) : nullptr;
}

bool IsFirstReachableController(const NetView* view) {
  return IsLocal(GetFirstReachableController(view));
}
bool IsFirstReachableRoomAuthority() { return IsLocal(GetFirstReachableRoomAuthority()); }
bool IsMineOrControllerUnreachable(const NetView& view) {
  return IsFirstReachableController(&view);
}

bool IsRpcTooOld(const MessageInfo& info) {
  // With a delay of 5 the limit is 5000 ms: 5000 still passes and 5001 is too old. Because of the
  // absolute value, a timestamp more than 5 seconds ahead is too old as well.
  return std::abs(int64_t{Net::MillisecondsSince(info.sentTimestamp)}) >
         RPC_EXPIRATION_DELAY * 1000;
}

}  // namespace Qel::QELNetUtils
