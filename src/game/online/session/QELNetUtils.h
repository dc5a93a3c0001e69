// Who decides. Each networked object has one deciding client: its controller while that member is
// being heard from, and otherwise every client for itself, so that play never waits on a silent
// one.
#pragma once

#include "engine/net/NetView.h"

namespace Qel::QELNetUtils {

inline constexpr int RPC_EXPIRATION_DELAY = 5;  // seconds

RoomMember& GetFirstReachablePlayer(RoomMember& candidate);
/// The master for an object without a view; null outside a room.
RoomMember* GetFirstReachableController(const NetView* view);
bool IsFirstReachableController(const NetView* view);
/// The same for the room as a whole.
RoomMember* GetFirstReachableRoomAuthority();
bool IsFirstReachableRoomAuthority();
bool IsMineOrControllerUnreachable(const NetView& view);
bool IsRpcTooOld(const MessageInfo& info);

template <class Method, class... Args>
void SendRpcToFirstReachableController(NetView& view, Method method, const Args&... args) {
  if (const RoomMember* decider = GetFirstReachableController(&view))
    view.Rpc(*decider, method, args...);
}

/// Takes the view over when its controller is silent, and then calls itself.
template <class Method, class... Args>
void SendRpcToControllerIfReachable(NetView& view, Method method, const Args&... args) {
  const RoomMember* decider = GetFirstReachableController(&view);
  if (!decider) return;
  if (decider != view.Controller()) view.TransferOwnership(*decider);
  view.Rpc(*decider, method, args...);
}

}  // namespace Qel::QELNetUtils
