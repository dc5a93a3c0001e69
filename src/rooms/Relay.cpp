/*
 * Turns transport events and the passing of time into replies, dismissals and room actions. Time
 * moves only in Advance; whatever arrives in between is stamped with the value it last set. A
 * message passes the traffic allowances, the greeting check and decoding, then reaches the Handle
 * for its type, which answers it here or hands it to the client's room. A MalformedData thrown on
 * that path ends in Dismiss, which itself goes through OnLost, so a connection is cleaned up in
 * one place. OnLost erases the Client and may close its room, so references to either are dead
 * afterwards.
 */
#include "rooms/Relay.h"

#include <cmath>

#include "engine/base/Lists.h"
#include "engine/base/Log.h"

namespace Qel {
namespace {

// Held answers are released by the sweep too, so they can come this much later than their wait
// alone would have it.
constexpr double SWEEP_INTERVAL = 0.1;  // seconds
// A client says Hello as soon as it has connected.
constexpr double HELLO_PATIENCE = 4;

// Room names are short, so a stranger could try them all. Every Create and every refused Join
// tells whether a name is taken, and counts as a guess.
constexpr int FREE_GUESSES_PER_CONNECTION = 4;
// Players behind one router share an address.
constexpr int FREE_GUESSES_PER_ADDRESS = 12;
constexpr double LONGEST_GUESS_WAIT = 60;  // seconds
constexpr double GUESS_FORGIVEN_AFTER = 60;
constexpr double FORGETTING_INTERVAL = 10;

}  // namespace

// Forgiveness is gradual and the count may be a fraction: 5 guesses are 4.5 after 30 seconds and 0
// after 300.
double Relay::Guesses::Left(double now) const {
  return std::max(0.0, count - (now - lastAt) / GUESS_FORGIVEN_AFTER);
}

// The wait falls on the next answer, as this guess has had its own. With 4 free, quick guesses
// bring the count to about 5, 6 and 7 and cost about 1, 2 and 4 seconds; at 11 the formula gives
// 64, which is cut to 60.
void Relay::Guesses::Count(double now, int free) {
  count = Left(now) + 1;
  lastAt = now;
  if (count <= free) return;
  const double wait = std::min(std::exp2(count - free - 1), LONGEST_GUESS_WAIT);
  nextAt = std::max(nextAt, now + wait);
}

// Debt drains at the permitted rate before the new amount is added, and may reach ten seconds'
// worth. At 2000 messages a second, 20,000 may arrive at once.
bool Relay::Allowance::Spend(double amount, double elapsed) {
  debt = std::max(0.0, debt - perSecond * elapsed) + amount;
  return debt <= perSecond * Wire::SILENCE_TIMEOUT;
}

Relay::Relay(RelayOptions options, RelayTransport& transport)
    : _options(std::move(options)), _transport(transport) {}

void Relay::Advance(double now) {
  _now = now;
  if (now < _nextSweep) return;
  _nextSweep = now + SWEEP_INTERVAL;

  // Dismiss erases from `_clients`, so the silent ones are collected first. Erasing one leaves
  // pointers to the others valid.
  std::vector<Client*> silent;
  for (auto& [id, client] : _clients) {
    const bool isGreeted = !client.region.empty();
    if (now - client.lastHeard > Wire::SILENCE_TIMEOUT ||
        (!isGreeted && now - client.connectedAt > HELLO_PATIENCE)) {
      silent.push_back(&client);
    }
  }
  for (Client* client : silent) Dismiss(*client, DisconnectCause::ServerTimeout, "silent too long");
  for (auto& [key, room] : _rooms) room.ExpireSeats(now);
  AnswerHeld();

  if (now >= _nextForgetting) {
    _nextForgetting = now + FORGETTING_INTERVAL;
    // Without this the map would keep an entry for each address that ever guessed. A forgotten
    // entry behaves just like a new one, so dropping it changes no wait.
    std::erase_if(_guessesByAddress,
                  [&](const auto& entry) { return entry.second.IsForgotten(now); });
  }
}

void Relay::AnswerHeld() {
  std::vector<ConnectionId> due;
  for (const auto& [id, client] : _clients) {
    if (client.held) due.push_back(id);
  }
  for (const ConnectionId id : due) {
    // An answer may have dismissed another client, even this one.
    const auto found = _clients.find(id);
    if (found == _clients.end()) continue;
    Client& client = found->second;
    const auto it = _guessesByAddress.find(client.address);
    const double nextAt =
        std::max(client.guesses.nextAt, it == _guessesByAddress.end() ? 0 : it->second.nextAt);
    // Checked inside the loop, since an answer just given may have lengthened the wait of the
    // whole address. The test mirrors the one in MayAnswer; otherwise Handle would put the request
    // back on hold.
    if (nextAt > _now) continue;
    // Emptied before the visit, because MayAnswer takes a filled `held` for a message out of turn.
    const Wire::Request request = *std::exchange(client.held, std::nullopt);
    std::visit([&](const auto& held) { Handle(client, held); }, request);
  }
}

// The later of the two waits counts, so a new connection still waits for its address. While a
// request is held, a second Create or Join throws, but a Ping is answered.
bool Relay::MayAnswer(Client& client, const Wire::Request& request) {
  if (client.room || client.held) throw MalformedData("message out of turn");
  const auto it = _guessesByAddress.find(client.address);
  const double nextAt =
      std::max(client.guesses.nextAt, it == _guessesByAddress.end() ? 0 : it->second.nextAt);
  if (nextAt <= _now) return true;
  client.held = request;
  return false;
}

void Relay::CountGuess(Client& client) {
  client.guesses.Count(_now, FREE_GUESSES_PER_CONNECTION);
  _guessesByAddress[client.address].Count(_now, FREE_GUESSES_PER_ADDRESS);
}

void Relay::OnConnected(ConnectionId id, uint64_t address) {
  Client& client = _clients[id];
  client.connection = id;
  client.address = address;
  // Silence is measured from here until the first message. Left at 0, `lastHeard` could get a
  // newcomer dismissed in the next sweep.
  client.lastHeard = client.connectedAt = _now;
  Log::Info("Connection {} opened", id);
}

bool Relay::IsGreeted(ConnectionId id) const {
  const auto found = _clients.find(id);
  return found != _clients.end() && !found->second.region.empty();
}

void Relay::OnMessage(ConnectionId id, ByteView message) {
  const auto found = _clients.find(id);
  if (found == _clients.end()) return;
  Client& client = found->second;
  try {
    const double elapsed = _now - std::exchange(client.lastHeard, _now);
    if (!client.messages.Spend(1, elapsed) || !client.bytes.Spend(message.size(), elapsed)) {
      throw MalformedData("too much traffic");
    }
    const std::optional<int> version = Wire::GreetedVersion(message);
    // Only a Hello yields a version, so the first message must be one and no later message may be.
    if (version.has_value() != client.region.empty()) throw MalformedData("message out of turn");
    if (version && *version != Wire::VERSION) throw MalformedData("another protocol version");
    std::visit([&](const auto& request) { Handle(client, request); }, Wire::DecodeRequest(message));
  } catch (const MalformedData& fault) {
    Dismiss(client, DisconnectCause::Other, fault.what());
  }
}

void Relay::OnLost(ConnectionId id) {
  const auto found = _clients.find(id);
  // The transport may still report a connection that Dismiss has already cleaned up; that report
  // ends here.
  if (found == _clients.end()) return;
  Client& client = found->second;
  // The room pointer is copied because Drop clears `client.room`. The seat points at the client,
  // so it must let go before the client is erased.
  if (RelayRoom* room = client.room) {
    room->Drop(client, _now);
    CloseIfDeserted(room);
  }
  _userCount -= !client.region.empty();
  _clients.erase(found);
  Log::Info("Connection {} closed; {} users", id, _userCount);
}

void Relay::Handle(Client& client, const Wire::Hello& hello) {
  if (hello.applicationId != _options.applicationId) throw MalformedData("another application id");
  const auto region = std::ranges::find_first_of(hello.regions, _options.regions);
  // An empty region would leave the client looking ungreeted, so it is refused even if both lists
  // contain it.
  if (region == hello.regions.end() || region->empty()) throw MalformedData("region is not served");
  if (_userCount >= _options.userLimit || _transport.IsFull(client.connection)) {
    // The region is still empty here, so OnLost does not subtract a user who was never added.
    return Dismiss(client, DisconnectCause::UserLimit, "too many users");
  }
  ++_userCount;
  client.region = *region;
  client.userId = hello.userId;
  client.seatKey = hello.seatKey;
  Send(client, Wire::Welcome{client.region, Wire::Timestamp(_now)});
}

void Relay::Handle(Client& client, const Wire::Ping& ping) {
  Send(client, Wire::Pong{ping.clientTime, Wire::Timestamp(_now)});
}

void Relay::Handle(Client& client, const Wire::Create& create) {
  if (!MayAnswer(client, create)) return;
  // Counted after MayAnswer, or a held Create would count twice: once on arrival and once when
  // answered.
  CountGuess(client);
  const auto refuse = [&](int code, const char* why) {
    Send(client, Wire::Refusal{true, code, why});
  };
  const std::pair key(client.region, create.room);
  if (create.room.empty() || !RelayRoom::Allows(create.options)) {
    return refuse(RefusalCode::BAD_OPTIONS, "The room's name or options are not allowed");
  }
  if (_rooms.contains(key)) return refuse(RefusalCode::NAME_TAKEN, "The room exists already");
  if (!HasFreeSeat()) return refuse(RefusalCode::USER_LIMIT, "The relay is full");

  // The log gets a number: a room's name is its invitation.
  RelayRoom& room =
      _rooms.try_emplace(key, ++_roomsEverOpened, create.room, create.options, _transport)
          .first->second;
  // RefusalFor is not asked: the room has no seats yet, and Allows has made sure that it takes at
  // least one member.
  room.Admit(client, create.nickname);
  Log::Info("Room {} opened in {} by connection {}", room.Number(), key.first, client.connection);
}

void Relay::Handle(Client& client, const Wire::Join& join) {
  if (!MayAnswer(client, join)) return;
  const auto refuse = [&](const Wire::Refusal& refusal) {
    CountGuess(client);
    Send(client, refusal);
  };
  const auto found = _rooms.find({client.region, join.room});
  if (found == _rooms.end()) {
    return refuse(Wire::Refusal{false, RefusalCode::NO_SUCH_ROOM, "There is no such room"});
  }
  RelayRoom& room = found->second;
  if (const auto refusal = room.RefusalFor(client, join.isRejoin)) return refuse(*refusal);
  // A rejoiner's seat is already among those HasFreeSeat counts, so no free one is needed. Readmit
  // relies on RefusalFor having found that seat.
  if (join.isRejoin) {
    // The client may have noticed the loss of its old connection before we did.
    if (RelayGuest* stale = room.Readmit(client, join.nickname)) {
      // Readmit has cleared the stale client's room, so OnLost leaves alone the seat that now
      // belongs to the new connection.
      Dismiss(static_cast<Client&>(*stale), DisconnectCause::Other, "rejoined from elsewhere");
    }
  } else if (HasFreeSeat()) {
    room.Admit(client, join.nickname);
  } else {
    return Send(client, Wire::Refusal{false, RefusalCode::USER_LIMIT, "The relay is full"});
  }
  Log::Info("Room {} joined by connection {}", room.Number(), client.connection);
}

// The plain overloads win over this template, so it receives the other types of Request. A type
// added there needs a RelayRoom::Handle or a branch here.
template <class InRoom>
void Relay::Handle(Client& client, const InRoom& request) {
  // Outside a room this is no fault: the client may not have heard yet that it is out.
  RelayRoom* room = client.room;
  if (!room) return;
  // Of these requests only Leave can empty a room: a Removal comes from the master and cannot name
  // its sender.
  if constexpr (std::is_same_v<InRoom, Wire::Leave>) {
    room->Leave(client, request.keepsSeat, _now);
    CloseIfDeserted(room);
  } else {
    room->Handle(room->ActorOf(client), request);
  }
}

bool Relay::HasFreeSeat() const {
  int seats = 0;
  // Summed afresh, so no total has to be kept in step with seats that rooms give up by themselves.
  for (const auto& [key, room] : _rooms) seats += room.SeatCount();
  return seats < _options.userLimit;
}

void Relay::CloseIfDeserted(const RelayRoom* room) {
  if (!room->IsDeserted()) return;
  Log::Info("Room {} closed", room->Number());
  // Destroys the room, so callers must not use their pointer after this.
  _rooms.erase(std::ranges::find(_rooms, room, [](const auto& entry) { return &entry.second; }));
}

void Relay::Send(const Client& client, Wire::NoticeBody body) {
  _transport.Send(client.connection, Wire::Encode(Wire::Notice{0, std::move(body)}));
}

void Relay::Dismiss(Client& client, DisconnectCause cause, const std::string& reason) {
  // Copied because OnLost erases the client. The Dismissal has to go out before the connection is
  // closed.
  const ConnectionId id = client.connection;
  Log::Info("Connection {} dismissed: {}", id, reason);
  Send(client, Wire::Dismissal{cause, reason});
  _transport.Close(id);
  OnLost(id);
}

}  // namespace Qel
