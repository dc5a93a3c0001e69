#include "rooms/RelayServer.h"

#include <chrono>
#include <thread>

#include <fmt/core.h>

#include "rooms/UdpHost.h"

namespace Qel {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int SPARE_CONNECTIONS = 64;
constexpr int SOCKET_BUFFER_BYTES = 4 << 20;
/// What may wait for one client's acknowledgement. A room's whole replay fits.
constexpr size_t MAX_BACKLOG_BYTES = 4 << 20;
constexpr size_t BYTES_PER_QUEUED_PACKET = 160;
// Every round looks at every peer, so a busy relay lets traffic gather between rounds.
constexpr auto SHORTEST_ROUND = std::chrono::milliseconds(2);
constexpr int MAX_READS_PER_ROUND = 64;
// Connections that have not finished their handshake or said Hello hold a peer each but cost a
// stranger next to nothing, so they have a share of the table apart from the users'.
constexpr int MAX_WAITING = 512;
constexpr int MAX_WAITING_PER_ADDRESS = 4;
constexpr double HANDSHAKE_PATIENCE = 4;  // seconds
constexpr double WAITING_SCAN_INTERVAL = 0.05;

static_assert(RelayServer::MAX_USERS + SPARE_CONNECTIONS + MAX_WAITING <=
                  ENET_PROTOCOL_MAXIMUM_PEER_ID,
              "a host has no more peers than its ids can tell apart");

size_t CostOf(const ENetPacket& packet) { return packet.dataLength + BYTES_PER_QUEUED_PACKET; }

/// Whether a datagram asks for a new connection: only that may be sent to no peer yet.
bool IsConnectRequest(const uint8_t* data, size_t length) {
  if (length < 2) return false;
  const int word = data[0] << 8 | data[1];
  const int peerId = word & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
  if (peerId != ENET_PROTOCOL_MAXIMUM_PEER_ID) return false;
  const size_t header = word & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME ? 4 : 2;
  return length > header &&
         (data[header] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT;
}

}  // namespace

class RelayServer::Socket final : public RelayTransport {
  /// The one whose host is being served on this thread, for ENet's callback.
  static inline thread_local Socket* serving = nullptr;

 public:
  explicit Socket(const RelayServerOptions& options) : _relay(options.relay, *this) {
    ENetAddress address{.port = options.port};
    if (enet_address_set_host(&address, options.address.c_str()) == 0) {
      _backlogs.resize(std::min(options.relay.userLimit, MAX_USERS) + SPARE_CONNECTIONS +
                       MAX_WAITING);
      _host = OpenUdpHost(&address, _backlogs.size(), Wire::MAX_REQUEST_SIZE);
    }
    if (!_host) {
      throw std::runtime_error(
          fmt::format("Could not listen on {}:{}", options.address, options.port));
    }
    _host->duplicatePeers = options.connectionsPerAddress;
    _host->intercept = &Socket::Intercept;
    _handshakeStarts.resize(_backlogs.size());
    enet_socket_set_option(_host->socket, ENET_SOCKOPT_RCVBUF, SOCKET_BUFFER_BYTES);
    enet_socket_set_option(_host->socket, ENET_SOCKOPT_SNDBUF, SOCKET_BUFFER_BYTES);
  }

  ~Socket() {
    for (const auto& [id, peer] : _peers) enet_peer_disconnect_now(peer, 0);
  }

  uint16_t Port() const { return _host->address.port; }

  void Serve(double patience) {
    if (patience > 0) {
      std::this_thread::sleep_until(_roundStart + SHORTEST_ROUND);
      enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE | ENET_SOCKET_WAIT_INTERRUPT;
      enet_socket_wait(_host->socket, &condition, static_cast<enet_uint32>(patience * 1000));
    }
    _roundStart = SteadyClock::now();
    const double now = _now = std::chrono::duration<double>(_roundStart - _launch).count();
    _relay.Advance(now);
    _isCountFresh = false;
    if (now >= _nextWaitingScan) {
      _nextWaitingScan = now + WAITING_SCAN_INTERVAL;
      ScanWaiting(now);
    }

    serving = this;
    ENetEvent event;
    for (int i = 0; i < MAX_READS_PER_ROUND && enet_host_service(_host.get(), &event, 0) > 0; ++i) {
      do Handle(event);
      while (enet_host_check_events(_host.get(), &event) > 0);
    }
    serving = nullptr;
    for (const ConnectionId id : std::exchange(_overrun, {})) _relay.OnLost(id);
  }

  void Send(ConnectionId id, ByteView message) override {
    const auto found = _peers.find(id);
    if (found == _peers.end()) return;
    ENetPeer& peer = *found->second;
    size_t& backlog = _backlogs[peer.incomingPeerID];
    if (backlog > MAX_BACKLOG_BYTES) {
      enet_peer_disconnect_now(&peer, 0);
      _peers.erase(found);
      _overrun.push_back(id);
    } else if (ENetPacket* packet = SendReliably(peer, message)) {
      backlog += CostOf(*packet);
      packet->userData = &backlog;
      packet->freeCallback = [](ENetPacket* done) {
        *static_cast<size_t*>(done->userData) -= CostOf(*done);
      };
    }
  }

  void Close(ConnectionId id) override {
    if (const auto entry = _peers.extract(id)) enet_peer_disconnect_later(entry.mapped(), 0);
  }

 private:
  static int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent* /*event*/) {
    const bool isUnwanted = serving &&
                            IsConnectRequest(host->receivedData, host->receivedDataLength) &&
                            !serving->AdmitsHandshake(host->receivedAddress.host);
    return isUnwanted ? 1 : 0;
  }

  /// Counts the handshake in, if there is room for it.
  /// Counts the handshake in, if there is room for it. The count since the last scan holds
  /// handshakes that have finished since, so a full one is counted again, once a round.
  bool AdmitsHandshake(uint32_t address) {
    if (!HasRoomFor(address)) {
      if (_isCountFresh) return false;
      ScanWaiting(_now);
      if (!HasRoomFor(address)) return false;
    }
    ++_waitingByAddress[address];
    ++_waitingCount;
    return true;
  }

  bool HasRoomFor(uint32_t address) const {
    const auto fromAddress = _waitingByAddress.find(address);
    return _waitingCount < MAX_WAITING && (fromAddress == _waitingByAddress.end() ||
                                           fromAddress->second < MAX_WAITING_PER_ADDRESS);
  }

  /// Counts the connections that wait afresh, and ends handshakes that have taken too long.
  void ScanWaiting(double now) {
    _waitingByAddress.clear();
    _waitingCount = 0;
    _isCountFresh = true;
    for (size_t i = 0; i < _host->peerCount; ++i) {
      ENetPeer& peer = _host->peers[i];
      double& start = _handshakeStarts[i];
      const bool isHandshaking = peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT;
      if (!isHandshaking) start = 0;
      if (isHandshaking && start == 0) start = now;
      if (isHandshaking && now - start > HANDSHAKE_PATIENCE) {
        enet_peer_reset(&peer);
        start = 0;
      } else if (isHandshaking || (peer.state == ENET_PEER_STATE_CONNECTED &&
                                   !_relay.IsGreeted(reinterpret_cast<ConnectionId>(peer.data)))) {
        ++_waitingByAddress[peer.address.host];
        ++_waitingCount;
      }
    }
  }

  void Handle(const ENetEvent& event) {
    const auto id = reinterpret_cast<ConnectionId>(event.peer->data);
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
      event.peer->data = reinterpret_cast<void*>(++_lastId);
      SetPatience(*event.peer);
      _peers[_lastId] = event.peer;
      _relay.OnConnected(_lastId, event.peer->address.host);
    } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
      _relay.OnMessage(id, {event.packet->data, event.packet->dataLength});
      enet_packet_destroy(event.packet);
    } else {
      _peers.erase(id);
      _relay.OnLost(id);
    }
  }

  std::vector<size_t> _backlogs;  // by peer; the host's packets count down here as it goes
  UdpHost _host;
  Relay _relay;
  std::unordered_map<ConnectionId, ENetPeer*> _peers;
  std::vector<ConnectionId> _overrun;
  std::vector<double> _handshakeStarts;  // by peer; 0 for one that is not shaking hands
  std::unordered_map<uint32_t, int> _waitingByAddress;
  int _waitingCount = 0;
  bool _isCountFresh = false;  // counted in this round
  double _nextWaitingScan = 0;
  double _now = 0;
  ConnectionId _lastId = 0;
  const SteadyClock::time_point _launch = SteadyClock::now();
  SteadyClock::time_point _roundStart;
};

RelayServer::RelayServer(const RelayServerOptions& options)
    : _socket(std::make_unique<Socket>(options)) {}
RelayServer::~RelayServer() = default;

uint16_t RelayServer::Port() const { return _socket->Port(); }
void RelayServer::Serve(double patience) { _socket->Serve(patience); }

}  // namespace Qel
