// The relay's logic, apart from any socket or clock: it greets clients, holds them to their limits
// and seats them in rooms. It knows nothing of the game.
#pragma once

#include <map>
#include <unordered_map>

#include "rooms/RelayRoom.h"

namespace Qel {

struct RelayOptions {
  std::string applicationId = "quelmoor";
  std::vector<std::string> regions = {"eu", "us", "asia", "sa", "tr"};
  /// Of connected users, and of seats, the inactive ones included.
  int userLimit = 1000;
};

class Relay {
 public:
  Relay(RelayOptions options, RelayTransport& transport);

  /// Sets the time, in seconds, and deals with silent clients and expired seats.
  void Advance(double now);
  /// `address` tells machines apart: connections from one share its limits.
  void OnConnected(ConnectionId id, uint64_t address);
  /// Whatever the bytes are, they cost no more than this connection.
  void OnMessage(ConnectionId id, ByteView message);
  void OnLost(ConnectionId id);

  int UserCount() const { return _userCount; }
  /// False also for a connection that this relay does not know.
  bool IsGreeted(ConnectionId id) const;
  int RoomCount() const { return static_cast<int>(_rooms.size()); }

 private:
  /// A rate with some saved up, since a stalled link delivers its backlog all at once.
  struct Allowance {
    double perSecond;
    double debt = 0;
    bool Spend(double amount, double elapsed);
  };

  /// Guesses at room names. A few are answered at once; after them each waits twice as long as
  /// the one before, up to a minute, and one guess is forgiven every minute.
  struct Guesses {
    double count = 0;
    double lastAt = 0;
    double nextAt = 0;  // the next answer waits until then
    void Count(double now, int free);
    bool IsForgotten(double now) const { return now >= nextAt && Left(now) <= 0; }
    double Left(double now) const;
  };

  struct Client : RelayGuest {
    uint64_t address = 0;
    std::string region;  // empty until greeted
    double connectedAt = 0;
    double lastHeard = 0;
    Allowance messages{2000};
    Allowance bytes{128 << 10};
    Guesses guesses;
    /// A Create or Join that waits for its answer.
    std::optional<Wire::Request> held;
  };

  void Handle(Client& client, const Wire::Hello& hello);
  void Handle(Client& client, const Wire::Ping& ping);
  void Handle(Client& client, const Wire::Create& create);
  void Handle(Client& client, const Wire::Join& join);
  template <class InRoom>
  void Handle(Client& client, const InRoom& request);
  /// False when the answer to a guess must wait; the request is then held until it may have one.
  bool MayAnswer(Client& client, const Wire::Request& request);
  void CountGuess(Client& client);
  void AnswerHeld();

  bool HasFreeSeat() const;
  void CloseIfDeserted(const RelayRoom* room);
  void Send(const Client& client, Wire::NoticeBody body);
  void Dismiss(Client& client, DisconnectCause cause, const std::string& reason);

  const RelayOptions _options;
  RelayTransport& _transport;
  double _now = 0;
  double _nextSweep = 0;
  int _userCount = 0;
  int _roomsEverOpened = 0;
  std::unordered_map<ConnectionId, Client> _clients;
  std::unordered_map<uint64_t, Guesses> _guessesByAddress;
  double _nextForgetting = 0;
  std::map<std::pair<std::string, std::string>, RelayRoom> _rooms;  // by region and name
};

}  // namespace Qel
