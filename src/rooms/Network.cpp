/*
 * Carries messages to a relay over UDP with ENet. A link and the network share each channel, so a
 * channel can outlive its link and finish its goodbye. Poll drives the channels on the caller's
 * thread: it picks up the finished name lookup, dials, sends what waited for the connection and
 * gathers what arrives until TakeNews. Only the name lookup runs on a thread of its own.
 */
#include "rooms/Network.h"

#include <future>
#include <thread>

#include <netdb.h>

#include "engine/base/Strings.h"
#include "rooms/UdpHost.h"

namespace Qel {
namespace {

using Lookup = std::future<std::optional<ENetAddress>>;

std::optional<ENetAddress> Resolve(const HostAndPort& place) {
  const addrinfo hints{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
  addrinfo* found = nullptr;
  if (getaddrinfo(place.host.c_str(), nullptr, &hints, &found) != 0) return std::nullopt;
  // ENet takes the host in network byte order, as it stands here, but the port in the machine's
  // own order.
  const ENetAddress address{reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr,
                            place.port};
  freeaddrinfo(found);
  return address;
}

// On a detached thread, since a lookup cannot be cancelled and hanging up must not wait for it.
Lookup LookUp(const std::string& address) {
  // The task owns its parsed copy of the address, so it needs nothing from the caller. An address
  // that cannot be parsed ends like a failed lookup, with NameResolution.
  std::packaged_task task(
      [place = ParseAddress(address)] { return place ? Resolve(*place) : std::nullopt; });
  Lookup lookup = task.get_future();
  // A future from a packaged task does not wait in its destructor, as one from std::async would,
  // so a channel can go while its lookup still runs.
  std::thread(std::move(task)).detach();
  return lookup;
}

/// The socket behind a link. It stays a little longer, to deliver the last messages.
class UdpChannel {
 public:
  explicit UdpChannel(const std::string& address) : _lookup(LookUp(address)) {}
  ~UdpChannel() {
    Flush();
    if (_peer) enet_peer_disconnect_now(_peer, 0);
  }

  // Messages sent before the connection stands are queued in order; after the end they are
  // dropped.
  void Send(Bytes message) {
    if (IsConnected()) {
      SendReliably(*_peer, message);
    } else if (!_hasEnded) {
      _unsent.push_back(std::move(message));
    }
  }

  void Flush() {
    if (_host) enet_host_flush(_host.get());
  }

  void HangUp() {
    if (IsConnected()) {
      // ENet disconnects only once the queued packets are out. The channel stays in the network's
      // list and is polled until the disconnect event ends it.
      enet_peer_disconnect_later(_peer, 0);
      Flush();
    } else {
      _hasEnded = true;
    }
  }

  void Poll() {
    // A wait of zero seconds only asks whether the result is there. Taking it makes the future
    // invalid, so the channel dials once.
    if (_lookup.valid() && _lookup.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      Dial(_lookup.get());
    }
    // The peer is tested each time round, because handling an event can end the channel.
    for (ENetEvent event; _peer && enet_host_service(_host.get(), &event, 0) > 0;) Handle(event);
  }

  Link::News TakeNews() { return std::exchange(_news, {}); }
  bool HasEnded() const { return _hasEnded; }

 private:
  bool IsConnected() const { return _peer && _peer->state == ENET_PEER_STATE_CONNECTED; }

  void Dial(const std::optional<ENetAddress>& address) {
    if (!address) return End(DisconnectCause::NameResolution);
    _host = OpenUdpHost(nullptr, 1, Wire::MAX_NOTICE_SIZE);
    _peer = _host ? enet_host_connect(_host.get(), &*address, 1, 0) : nullptr;
    _peer ? SetPatience(*_peer) : End(DisconnectCause::Other);
  }

  void Handle(const ENetEvent& event) {
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
      // ENet marks the peer as connected before it reports this event, so these go out now instead
      // of back into the queue.
      for (Bytes& message : std::exchange(_unsent, {})) Send(std::move(message));
    } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
      // Copied first, since the receiver of a packet must destroy it.
      _news.messages.emplace_back(event.packet->data,
                                  event.packet->data + event.packet->dataLength);
      enet_packet_destroy(event.packet);
    } else {
      End(DisconnectCause::ServerTimeout);
    }
  }

  void End(DisconnectCause cause) {
    // ENet reuses the peer's slot after a disconnect, so the pointer must not be kept. Messages
    // already gathered stay in the news beside the loss.
    _peer = nullptr;
    _hasEnded = true;
    _news.loss = cause;
  }

  Lookup _lookup;
  UdpHost _host;
  ENetPeer* _peer = nullptr;
  std::vector<Bytes> _unsent;
  Link::News _news;
  bool _hasEnded = false;
};

class UdpLink final : public Link {
 public:
  explicit UdpLink(std::shared_ptr<UdpChannel> channel) : _channel(std::move(channel)) {}
  ~UdpLink() override { _channel->HangUp(); }

  void Send(Bytes message) override { _channel->Send(std::move(message)); }
  void Flush() override { _channel->Flush(); }
  News TakeNews() override { return _channel->TakeNews(); }

 private:
  std::shared_ptr<UdpChannel> _channel;
};

class UdpNetwork final : public Network {
 public:
  std::unique_ptr<Link> Open(const std::string& address) override {
    return std::make_unique<UdpLink>(_channels.emplace_back(std::make_shared<UdpChannel>(address)));
  }

  void Poll(double /*now*/) override {
    // Only the network's share is dropped: a link that still holds the channel can take its last
    // news.
    std::erase_if(_channels, [](const auto& channel) { return channel->HasEnded(); });
    for (const auto& channel : _channels) channel->Poll();
  }

 private:
  std::vector<std::shared_ptr<UdpChannel>> _channels;
};

}  // namespace

std::unique_ptr<Network> MakeUdpNetwork() { return std::make_unique<UdpNetwork>(); }

std::optional<HostAndPort> ParseAddress(const std::string& address) {
  const std::vector<std::string> pieces = Split(address, ':');
  if (pieces.size() > 2 || pieces[0].empty()) return std::nullopt;
  // A port that is no number becomes 0 and is refused below, as is 70000. A bare host gets the
  // default port, and a second colon is refused above, which rules out IPv6 addresses.
  const int port = pieces.size() == 2 ? ParseInt(pieces[1]).value_or(0) : Wire::DEFAULT_PORT;
  if (port < 1 || port > UINT16_MAX) return std::nullopt;
  return HostAndPort{pieces[0], static_cast<uint16_t>(port)};
}

}  // namespace Qel
