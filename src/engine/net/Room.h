// The room that this client is in, as far as dispatch has got.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/net/RoomMember.h"
#include "rooms/RoomTerms.h"

namespace Qel {

class Room {
 public:
  const std::string& Name() const { return _name; }
  int MaxMembers() const { return _options.maxMembers; }
  bool IsOpen() const { return _options.isOpen; }
  /// For the master. A closed room still lets inactive members back in.
  void SetOpen(bool isOpen);

  /// By actor number, inactive ones included. A copy, so members may go while it is walked.
  std::vector<RoomMember*> Members() const { return _members; }
  int MemberCount() const { return static_cast<int>(_members.size()); }
  /// Null when nobody has that number.
  RoomMember* FindMember(int actorNumber) const;
  RoomMember& Master() const { return *FindMember(_master); }
  /// For the master: ends a member's stay and frees their seat.
  void Remove(const RoomMember& member);

  const Properties& GetProperties() const { return _properties; }
  /// Merges the keys. Online nothing changes until the relay's echo.
  void SetProperties(Properties changes);

  /// The actor to whom a view was last transferred, or else its creator, or else 0.
  int OwnerOf(int viewId) const;
  /// The owner while active, else the master.
  RoomMember& ControllerOf(int viewId) const;

 private:
  friend class NetClient;

  std::string _name;
  RoomOptions _options;
  std::vector<RoomMember*> _members;
  int _master = 0;
  Properties _properties;
  std::map<int, int> _owners;  // actor by view id
};

}  // namespace Qel
