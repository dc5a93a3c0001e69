// The client's connection to a relay: it finds one, keeps the link alive, follows the relay's
// clock and holds what arrives until dispatch asks for it.
#pragma once

#include <deque>

#include "rooms/Network.h"
#include "rooms/Protocol.h"

namespace Qel {

struct TrafficTotals {
  int64_t sent = 0;
  int64_t received = 0;
};

/// Which regions to ask for at one address.
struct RelayCandidate {
  std::string address;
  std::vector<std::string> regions;
};

class RelayConnection {
 public:
  /// Greets all of the candidates, and stays with the one that answers first.
  RelayConnection(Network& network, const std::vector<RelayCandidate>& candidates,
                  Wire::Hello hello, TrafficTotals& traffic);

  void Update();
  void Send(const Wire::Request& request);
  void Flush();
  /// Hangs up, and forgets what has not been dispatched.
  void Abandon(DisconnectCause cause);

  /// The oldest notice that is waiting. Throws MalformedData.
  std::optional<Wire::Notice> TakeNotice();
  /// Why it has ended, once no notice is waiting any more.
  std::optional<DisconnectCause> Loss() const;

  uint32_t ServerTime() const;
  int RoundTripTime() const;

 private:
  void SendOn(Link& link, const Wire::Request& request);
  /// False when that link has ended.
  bool Receive(Link& link);
  bool Accept(Link& link, Bytes message);
  void FollowClock(const Wire::Pong& pong);

  TrafficTotals& _traffic;
  std::vector<std::unique_ptr<Link>> _links;  // several only until the welcome
  Link* _chosen = nullptr;
  DisconnectCause _cause = DisconnectCause::ClientTimeout;
  double _lastHeard;
  double _nextPing = 0;

  std::deque<Bytes> _inbox;  // still encoded, so that its size is what it seems
  size_t _inboxBytes = 0;

  uint32_t _clockOffset = 0;
  std::optional<float> _roundTrip;  // milliseconds
};

}  // namespace Qel
