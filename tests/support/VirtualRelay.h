// The real relay logic behind links that run on virtual time. Links come in numbered groups, one
// for each machine, whose line can be cut or silenced.
#pragma once

#include <functional>
#include <map>
#include <set>

#include "rooms/Network.h"
#include "rooms/Relay.h"

namespace Qel {

class VirtualRelay final : private RelayTransport {
 public:
  /// `delay` is the seconds that a message takes between a client and the relay.
  explicit VirtualRelay(double delay = 0, RelayOptions options = {})
      : _delay(delay), _relay(std::move(options), *this) {}

  std::unique_ptr<Link> Open(int machine = 0);
  /// Delivers whatever is due by then.
  void Advance(double now);
  /// Both ends notice at once.
  void Cut(int machine);
  /// Nothing gets through either way; when the silence ends, the backlog does.
  void SetSilent(int machine, bool isSilent);
  const Relay& Logic() const { return _relay; }

 private:
  class VirtualLink;
  struct Line {
    int machine;
    Link::News news;
  };
  struct Delivery {
    int machine;
    std::function<void()> arrive;
  };

  void Send(ConnectionId id, ByteView message) override;
  void Close(ConnectionId id) override;
  void Post(ConnectionId id, std::function<void()> arrive);
  Link::News* NewsFor(ConnectionId id);

  const double _delay;
  Relay _relay;
  double _now = 0;
  ConnectionId _lastId = 0;
  std::map<ConnectionId, Line> _lines;
  std::multimap<double, Delivery> _underWay;
  std::set<int> _silent;
  std::vector<Delivery> _held;
};

}  // namespace Qel
