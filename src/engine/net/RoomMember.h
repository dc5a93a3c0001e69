// One seat of the current room. Keep a Ref: it empties when the seat is given up or we leave.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "rooms/NetValue.h"

namespace Qel {

class RoomMember : public Referable {
 public:
  /// Rises from 1 in order of arrival, is never reused, and survives a rejoin.
  int ActorNumber() const { return _actorNumber; }
  const std::string& Nickname() const { return _nickname; }
  /// Lasts for one run of that player's game.
  const std::string& UserId() const { return _userId; }
  bool IsLocal() const;
  bool IsMaster() const;
  /// Has dropped out, and may still rejoin.
  bool IsInactive() const { return _isInactive; }

  const Properties& GetProperties() const { return _properties; }
  /// For that member and the master. Online nothing changes until the relay's echo; outside a room
  /// nothing happens.
  void SetProperties(Properties changes);

  /// Seconds of game time since anything came from this member; 0 for the local one.
  float GetTimeSinceLastMessage() const;
  /// Active, and heard from lately enough to be relied on for decisions.
  bool IsReachable() const;

 private:
  friend class NetClient;
  friend class Room;

  int _actorNumber = 0;
  std::string _nickname;
  std::string _userId;
  bool _isInactive = false;
  Properties _properties;
  float _lastMessageTime = 0;
};

}  // namespace Qel
