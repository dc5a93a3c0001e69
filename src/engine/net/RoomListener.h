// What the room service tells the game. See Net::AddListener, or derive from RoomBehaviour.
#pragma once

#include <string>

#include "rooms/RoomTerms.h"

namespace Qel {

class RoomMember;
struct Properties;

class IRoomListener {
 public:
  /// After connecting, after offline mode is turned on, and after leaving a room.
  virtual void OnConnectedToMaster() {}
  virtual void OnDisconnected(DisconnectCause /*cause*/) {}

  /// Members and properties can be read already; the room's objects follow.
  virtual void OnJoinedRoom() {}
  /// The code is a RefusalCode.
  virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
  /// The room is already gone. When the connection was lost, OnDisconnected follows.
  virtual void OnLeftRoom() {}

  /// Also when an inactive member comes back.
  virtual void OnMemberEntered(RoomMember& /*member*/) {}
  /// When a member turns inactive, and again when their seat is given up.
  virtual void OnMemberLeft(RoomMember& /*member*/) {}
  /// Before OnMemberLeft of the old master.
  virtual void OnMasterSwitched(RoomMember& /*master*/) {}

  /// Only the keys that were written, whether or not their values are new.
  virtual void OnRoomPropertiesChanged(const Properties& /*changes*/) {}
  virtual void OnMemberPropertiesChanged(RoomMember& /*member*/, const Properties& /*changes*/) {}

 protected:
  ~IRoomListener() = default;
};

}  // namespace Qel
