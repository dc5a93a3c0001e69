// One room on the relay: its seats, properties and cached objects, and who may change which.
// A request without the right to it is ignored, since the right may have moved while it travelled.
#pragma once

#include <map>

#include "rooms/Protocol.h"

namespace Qel {

class RelayRoom;

using ConnectionId = uint64_t;

/// The relay's way out. Neither call may call back into it.
class RelayTransport {
 public:
  virtual void Send(ConnectionId id, ByteView message) = 0;
  /// Hangs up after what has been sent.
  virtual void Close(ConnectionId id) = 0;
  /// Whether the way in that this connection came by has no room for another user, whatever the
  /// relay's own limit.
  virtual bool IsFull(ConnectionId /*id*/) const { return false; }

 protected:
  ~RelayTransport() = default;
};

/// A connected client, as far as a room needs to know.
struct RelayGuest {
  ConnectionId connection = 0;
  std::string userId;
  std::string seatKey;
  RelayRoom* room = nullptr;
};

class RelayRoom {
 public:
  RelayRoom(int number, std::string name, RoomOptions options, RelayTransport& transport);
  static bool Allows(const RoomOptions& options);

  int Number() const { return _number; }
  int SeatCount() const { return static_cast<int>(_seats.size()); }
  bool IsDeserted() const { return _master == 0; }
  int ActorOf(const RelayGuest& guest) const;

  std::optional<Wire::Refusal> RefusalFor(const RelayGuest& guest, bool isRejoin) const;
  void Admit(RelayGuest& guest, const std::string& nickname);
  /// Returns the guest who was still sitting in that seat, if any.
  RelayGuest* Readmit(RelayGuest& guest, const std::string& nickname);
  void Leave(RelayGuest& guest, bool keepsSeat, double now);
  /// For a guest whose connection has ended.
  void Drop(RelayGuest& guest, double now);
  void ExpireSeats(double now);

  // These throw MalformedData for what no honest client would send.

  void Handle(int sender, const Wire::Removal& removal);
  void Handle(int sender, const Wire::Opening& opening);
  void Handle(int sender, const Wire::RoomWrite& write);
  void Handle(int sender, const Wire::MemberWrite& write);
  void Handle(int sender, const Wire::Creation& creation);
  void Handle(int sender, const Wire::Destruction& destruction);
  void Handle(int sender, const Wire::Transfer& transfer);
  void Handle(int sender, const Wire::Call& call);
  void Handle(int sender, const Wire::Stream& stream);

 private:
  struct Seat {
    Wire::Member member;
    std::string seatKey;
    RelayGuest* guest = nullptr;  // null while inactive
    double expiry = 0;
    int lastCreatedView = 0;
    int handedOver = 0;  // a view given away since this member's last stream
  };

  struct CachedObject {
    int viewId;
    Bytes creation;
  };

  const Seat* SeatOfUser(const std::string& userId) const;
  bool IsActive(int actor) const;
  int ControllerOf(int viewId) const;
  void Occupy(Seat& seat, RelayGuest& guest, const std::string& nickname);
  void Vacate(int actor, bool keepsSeat);
  void Forget(int viewId);

  void SendTo(int actor, const Wire::Notice& notice);
  void SendToAll(const Wire::Notice& notice, int except = 0);

  const int _number;
  const std::string _name;
  RoomOptions _options;
  RelayTransport& _transport;
  std::map<int, Seat> _seats;  // by actor
  int _lastActor = 0;
  int _master = 0;
  Properties _properties;
  std::vector<CachedObject> _objects;  // oldest first
  std::map<int, int> _owners;          // actor by view id
};

}  // namespace Qel
