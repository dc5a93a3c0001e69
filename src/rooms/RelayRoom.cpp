/*
 * Holds the state of one room, decides which requests may change it and passes the accepted ones
 * on to its members. A seat can outlast its guest, and a seat without one is an inactive member.
 * Admit and Readmit fill seats through Occupy, while Leave, Drop, ExpireSeats and a Removal empty
 * them through Vacate; these two keep the seat's guest, the guest's room and the master
 * consistent. The master is an active member, or 0 when there is none. The Handle overloads expect
 * a sender who is seated, and mostly ignore what the sender may not do, but throw for a Creation
 * that breaks the rules.
 */
#include "rooms/RelayRoom.h"

#include "engine/base/Lists.h"

namespace Qel {
namespace {

// Every room may be filled to these by one member, so together they bound the relay's memory:
// `./run bench relay` measures it. Each leaves the game room to spare: a host's save of a game
// played to the end is some 10 kB, an outfit code some hundred bytes, a bear's creation fifty, and
// a member creates a bear and what the level's spawners drop.
constexpr int MAX_MEMBERS = 32;
constexpr int MAX_TIME_TO_LIVE = 300'000;  // milliseconds
constexpr size_t MAX_MASTER_ONLY_KEYS = 64;
constexpr size_t MAX_KEYS = 256;
constexpr size_t MAX_ROOM_PROPERTY_BYTES = 32 << 10;
constexpr size_t MAX_MEMBER_PROPERTY_BYTES = 2 << 10;
// Measured on the whole encoded notice, so the template key, placement and data share it. With
// MAX_OBJECTS it bounds a room's replay at 64 kB.
constexpr size_t MAX_CREATION_BYTES = 256;
// Four creators at this limit fill the room's 256 objects.
constexpr int MAX_OBJECTS_PER_CREATOR = 64;
constexpr size_t MAX_OBJECTS = 256;
constexpr size_t MAX_TRANSFERRED_VIEWS = 512;

/// False, and no change, when the result would be too large.
bool MergeWithin(Properties& properties, const Properties& changes, size_t maxBytes) {
  // Merged into a copy, so a refusal leaves the original untouched. The limits apply to the
  // result: a small write can fail when the set is nearly full.
  Properties merged = properties;
  merged.Merge(changes);
  if (merged.size() > MAX_KEYS || Wire::EncodedSize(merged) > maxBytes) return false;
  properties = std::move(merged);
  return true;
}

}  // namespace

RelayRoom::RelayRoom(int number, std::string name, RoomOptions options, RelayTransport& transport)
    : _number(number),
      _name(std::move(name)),
      _options(std::move(options)),
      _transport(transport) {}

// A time to live of zero or less is allowed; Drop then holds no seat.
bool RelayRoom::Allows(const RoomOptions& options) {
  return options.maxMembers >= 1 && options.maxMembers <= MAX_MEMBERS &&
         options.memberTimeToLive <= MAX_TIME_TO_LIVE &&
         options.masterOnlyKeys.size() <= MAX_MASTER_ONLY_KEYS;
}

int RelayRoom::ActorOf(const RelayGuest& guest) const {
  for (const auto& [actor, seat] : _seats) {
    if (seat.guest == &guest) return actor;
  }
  return 0;
}

// A user has at most one seat, because RefusalFor turns away a plain join by anyone who has one.
// The first match is therefore the only one.
const RelayRoom::Seat* RelayRoom::SeatOfUser(const std::string& userId) const {
  for (const auto& [actor, seat] : _seats) {
    if (seat.member.userId == userId) return &seat;
  }
  return nullptr;
}

bool RelayRoom::IsActive(int actor) const {
  const auto seat = _seats.find(actor);
  return seat != _seats.end() && seat->second.guest;
}

// The transfer entry survives its owner's absence. If view 40 was given to actor 5, the master
// controls it while 5 is inactive, and 5 again after rejoining. Scene objects have creator 0, who
// holds no seat, so they start with the master.
int RelayRoom::ControllerOf(int viewId) const {
  const auto transferred = _owners.find(viewId);
  const int owner = transferred == _owners.end() ? ViewIds::CreatorOf(viewId) : transferred->second;
  return IsActive(owner) ? owner : _master;
}

std::optional<Wire::Refusal> RelayRoom::RefusalFor(const RelayGuest& guest, bool isRejoin) const {
  using namespace RefusalCode;
  const auto refusal = [](int code, const char* why) { return Wire::Refusal{false, code, why}; };
  const Seat* seat = SeatOfUser(guest.userId);
  // Neither the closed state nor the member limit is checked for a rejoin, as the seat is already
  // held. A wrong key gets the same answer as no seat.
  if (isRejoin) {
    if (seat && seat->seatKey == guest.seatKey) return std::nullopt;
    return refusal(NO_SEAT_HELD, "No seat is held for this user");
  }
  if (seat && seat->guest) return refusal(ALREADY_IN_ROOM, "This user is in the room already");
  if (seat) return refusal(SEAT_IS_HELD, "A seat is held for this user");
  if (!_options.isOpen) return refusal(ROOM_CLOSED, "The room is closed");
  // Actor numbers are not reused, so a room can run out of them and count as full while seats are
  // free.
  if (SeatCount() >= _options.maxMembers || !ViewIds::IsActor(_lastActor + 1)) {
    return refusal(ROOM_FULL, "The room is full");
  }
  return std::nullopt;
}

void RelayRoom::Admit(RelayGuest& guest, const std::string& nickname) {
  Seat& seat = _seats[++_lastActor];
  seat.member = {.actor = _lastActor, .userId = guest.userId};
  seat.seatKey = guest.seatKey;
  Occupy(seat, guest, nickname);
}

// Call only after RefusalFor has accepted the rejoin, since the seat is dereferenced unchecked.
RelayGuest* RelayRoom::Readmit(RelayGuest& guest, const std::string& nickname) {
  const int actor = SeatOfUser(guest.userId)->member.actor;
  RelayGuest* stale = _seats.at(actor).guest;
  // The seat is kept, and with it the properties and view numbering. The others see a MemberLeft
  // and then a Member. A master who rejoins this way loses the role to another active member, but
  // gets it back in Occupy if there is none.
  if (stale) Vacate(actor, true);
  Occupy(_seats.at(actor), guest, nickname);
  return stale;
}

void RelayRoom::Occupy(Seat& seat, RelayGuest& guest, const std::string& nickname) {
  const int actor = seat.member.actor;
  seat.guest = &guest;
  seat.member.nickname = nickname;
  seat.member.isInactive = false;
  guest.room = this;
  // Settled before Joined is built, so that the newcomer learns of being master from it.
  if (_master == 0) _master = actor;

  Wire::Joined joined{_name, _options, actor, _master, {}, _properties, {}, seat.lastCreatedView};
  for (const auto& [number, other] : _seats) joined.members.push_back(other.member);
  for (const auto& [viewId, owner] : _owners) joined.owners.push_back({viewId, owner});
  // Order matters: Joined gives the newcomer the members and owners, then the creations follow in
  // the order they were cached, and only then do the others hear of the arrival.
  SendTo(actor, {0, std::move(joined)});
  for (const CachedObject& object : _objects) _transport.Send(guest.connection, object.creation);
  SendToAll({actor, seat.member}, actor);
}

void RelayRoom::Leave(RelayGuest& guest, bool keepsSeat, double now) {
  const int actor = ActorOf(guest);
  // Sent first, because SendTo skips a member whose guest is gone.
  SendTo(actor, {0, Wire::Left()});
  keepsSeat ? Drop(guest, now) : Vacate(actor, false);
}

void RelayRoom::Drop(RelayGuest& guest, double now) {
  const int actor = ActorOf(guest);
  // Set before Vacate, which may erase the seat. 1500 milliseconds become 1.5 seconds.
  _seats.at(actor).expiry = now + _options.memberTimeToLive / 1000.0;
  Vacate(actor, _options.memberTimeToLive > 0);
}

void RelayRoom::ExpireSeats(double now) {
  for (auto next = _seats.begin(); next != _seats.end();) {
    // The iterator moves on before Vacate can erase the seat it pointed to.
    const auto& [actor, seat] = *next++;
    if (!seat.guest && now >= seat.expiry) Vacate(actor, false);
  }
}

void RelayRoom::Vacate(int actor, bool keepsSeat) {
  Seat& seat = _seats.at(actor);
  // With its room cleared, the relay ignores whatever this guest still sends to the room.
  if (RelayGuest* guest = std::exchange(seat.guest, nullptr)) guest->room = nullptr;
  seat.member.isInactive = true;
  if (!keepsSeat) _seats.erase(actor);
  if (_master == actor) {
    // The leaver's guest is already null, so a kept seat cannot inherit from itself. With no
    // active member left the master becomes 0, and the next to occupy a seat takes the role.
    const auto heir = std::ranges::find_if(_seats, [](const auto& at) { return at.second.guest; });
    _master = heir == _seats.end() ? 0 : heir->first;
  }
  // A held seat is announced twice: with `keepsSeat` true when its guest goes, and false when it
  // expires or is removed.
  SendToAll({0, Wire::MemberLeft{actor, keepsSeat, _master}});
}

void RelayRoom::Handle(int sender, const Wire::Removal& removal) {
  if (sender != _master || removal.actor == sender || !_seats.contains(removal.actor)) return;
  SendTo(removal.actor, {0, Wire::Left()});
  Vacate(removal.actor, false);
}

void RelayRoom::Handle(int sender, const Wire::Opening& opening) {
  if (sender != _master) return;
  _options.isOpen = opening.isOpen;
  SendToAll({sender, opening});
}

void RelayRoom::Handle(int sender, const Wire::RoomWrite& write) {
  const auto isWritten = [&](const std::string& key) { return write.changes.contains(key); };
  // One master-only key blocks the whole write, including its other keys.
  if (sender != _master && std::ranges::any_of(_options.masterOnlyKeys, isWritten)) return;
  // The writer gets the write back too, so active members receive competing writes in the same
  // order.
  if (MergeWithin(_properties, write.changes, MAX_ROOM_PROPERTY_BYTES)) SendToAll({sender, write});
}

void RelayRoom::Handle(int sender, const Wire::MemberWrite& write) {
  const auto seat = _seats.find(write.actor);
  if (seat == _seats.end() || (sender != write.actor && sender != _master)) return;
  if (MergeWithin(seat->second.member.properties, write.changes, MAX_MEMBER_PROPERTY_BYTES)) {
    SendToAll({sender, write});
  }
}

void RelayRoom::Handle(int sender, const Wire::Creation& creation) {
  // The object's views must all fit before the next creator's range. If that began at 3000, an
  // object at 2998 could have two views but not three.
  const int idsLeft = ViewIds::FirstOfCreator(sender + 1) - creation.viewId;
  if (ViewIds::CreatorOf(creation.viewId) != sender || creation.viewCount < 1 ||
      creation.viewCount > idsLeft) {
    throw MalformedData("view id belongs to someone else");
  }
  // Encoded once and kept for joiners, with the relay as sender; members present now get the
  // creator's number instead.
  Bytes replay = Wire::Encode(Wire::Notice{0, creation});
  if (replay.size() > MAX_CREATION_BYTES) throw MalformedData("instantiation data is too large");
  // Creating an id again replaces its entry instead of counting twice towards the limits, and
  // drops any transfer of it.
  Forget(creation.viewId);
  const auto creatorOf = [](const CachedObject& object) {
    return ViewIds::CreatorOf(object.viewId);
  };
  if (std::ranges::count(_objects, sender, creatorOf) >= MAX_OBJECTS_PER_CREATOR) {
    throw MalformedData("too many objects");
  }
  // What members leave behind must not make the room too full for those who are in it.
  if (_objects.size() == MAX_OBJECTS) Forget(_objects.front().viewId);

  _objects.push_back({creation.viewId, std::move(replay)});
  // The last id used: an object at 5 with 3 views gives 7. It stays with the seat, ready for a
  // rejoin.
  _seats.at(sender).lastCreatedView = creation.viewId + creation.viewCount - 1;
  SendToAll({sender, creation}, sender);
}

void RelayRoom::Handle(int sender, const Wire::Destruction& destruction) {
  if (sender != _master && sender != ControllerOf(destruction.viewId)) return;
  Forget(destruction.viewId);
  if (!destruction.sparesCopies) SendToAll({sender, destruction}, sender);
}

// Tells no one, so members keep their copies unless the caller also sends a Destruction. Later
// joiners no longer receive the object.
void RelayRoom::Forget(int viewId) {
  std::erase_if(_objects, [&](const CachedObject& object) { return object.viewId == viewId; });
  _owners.erase(viewId);
}

void RelayRoom::Handle(int sender, const Wire::Transfer& transfer) {
  // What a member made, their bear among it, is given away only by its controller or the master.
  // The scene's objects are anyone's to take: a member takes over what a silent one controlled.
  const int controller = ControllerOf(transfer.viewId);
  if (ViewIds::CreatorOf(transfer.viewId) != 0 && sender != controller && sender != _master) return;
  // At the limit, views already listed can still change hands; only new entries are refused.
  if (_owners.size() == MAX_TRANSFERRED_VIEWS && !_owners.contains(transfer.viewId)) return;
  // Remembers only the latest handover, and taking a view from someone else clears it. The
  // controller had to be looked up before the owner changes below.
  _seats.at(sender).handedOver = sender == controller ? transfer.viewId : 0;
  // The new owner need not be active: ControllerOf falls back to the master until they are.
  _owners[transfer.viewId] = transfer.owner;
  SendToAll({sender, transfer});
}

void RelayRoom::Handle(int sender, const Wire::Call& call) {
  // Calls are not stored, so an inactive target misses them and later joiners do not hear them.
  call.target == 0 ? SendToAll({sender, call}, sender) : SendTo(call.target, {sender, call});
}

// The exchange clears the mark on any stream, so only the very next one can use it. If actor 2
// gives view 40 to actor 3, one more stream of 40 from 2 passes and a second is dropped, unless 2
// controls it again.
void RelayRoom::Handle(int sender, const Wire::Stream& stream) {
  // A controller may hand a view over while it writes, and that last state still counts.
  const bool isLastWord = std::exchange(_seats.at(sender).handedOver, 0) == stream.viewId;
  if (isLastWord || sender == ControllerOf(stream.viewId)) SendToAll({sender, stream}, sender);
}

void RelayRoom::SendTo(int actor, const Wire::Notice& notice) {
  if (IsActive(actor)) _transport.Send(_seats.at(actor).guest->connection, Wire::Encode(notice));
}

void RelayRoom::SendToAll(const Wire::Notice& notice, int except) {
  // Encoded once for all recipients, who get identical bytes.
  const Bytes message = Wire::Encode(notice);
  for (const auto& [actor, seat] : _seats) {
    if (seat.guest && actor != except) _transport.Send(seat.guest->connection, message);
  }
}

}  // namespace Qel
