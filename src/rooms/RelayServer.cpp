#include "rooms/RelayServer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_set>

#include <arpa/inet.h>
#include <fmt/core.h>
#include <linux/filter.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "rooms/UdpHost.h"

namespace Qel {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int SPARE_CONNECTIONS = 64;
// Each network thread's round looks at every peer of its table, so a relay has as few as serve its
// users well: one does about 2000 streaming clients in a quarter of a core.
constexpr int USERS_PER_DEFAULT_THREAD = 2000;
constexpr int SOCKET_BUFFER_BYTES = 4 << 20;
/// What may wait for one client's acknowledgement. A room's whole replay fits.
constexpr size_t MAX_BACKLOG_BYTES = 4 << 20;
constexpr size_t BYTES_PER_QUEUED_PACKET = 160;
// Every round looks at every peer of its thread, so a busy relay lets traffic gather between
// rounds.
constexpr auto SHORTEST_ROUND = std::chrono::milliseconds(1);
// Resends and time-outs are due without traffic too.
constexpr int LONGEST_ROUND_MS = 50;
// What a network thread has read and the rooms have not yet dealt with. Beyond it the thread stops
// reading, and what comes in waits in the socket, as it would for a relay on one thread.
constexpr size_t MAX_UNHEARD_BYTES = 4 << 20;
// Connections that have not finished their handshake or said Hello hold a peer each but cost a
// stranger next to nothing, so they have a share of the connection table apart from the users'.
// The share is the relay's, whichever threads hold them.
constexpr int MAX_WAITING = 512;
constexpr int MAX_WAITING_PER_ADDRESS = 4;
constexpr double HANDSHAKE_PATIENCE = 4;  // seconds
constexpr double WAITING_SCAN_INTERVAL = 0.05;

static_assert(RelayServer::USERS_PER_THREAD + SPARE_CONNECTIONS + MAX_WAITING <=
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

/// Has the kernel hand each datagram to the socket of the group that its sender's address picks,
/// so that all connections from one address meet in one thread and its limits per address hold.
/// The address is mixed first, since neighbouring ones often belong together.
void SteerByAddress(int socket, int sockets) {
  sock_filter code[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<uint32_t>(SKF_NET_OFF + 12)),  // IPv4 source
      BPF_STMT(BPF_ALU | BPF_MUL | BPF_K, 0x9e3779b1),
      BPF_STMT(BPF_ALU | BPF_RSH | BPF_K, 16),
      BPF_STMT(BPF_ALU | BPF_MOD | BPF_K, static_cast<uint32_t>(sockets)),
      BPF_STMT(BPF_RET | BPF_A, 0),
  };
  const sock_fprog program{static_cast<unsigned short>(std::size(code)), code};
  if (setsockopt(socket, SOL_SOCKET, SO_ATTACH_REUSEPORT_CBPF, &program, sizeof program) != 0) {
    throw std::runtime_error("Could not share the port between threads by address");
  }
}

/// What one thread tells another, in order, with the bytes in one buffer.
struct Batch {
  enum class Kind : uint8_t {
    Opened,   // to the rooms: a handshake has finished
    Message,  // either way
    Lost,     // to the rooms
    Greeted,  // to the network: the client has said Hello and is a user now
    Closed,   // to the network: hang up after what has been sent
  };
  struct Item {
    Kind kind;
    ConnectionId id;
    uint64_t address;  // of Opened
    size_t offset, length;
  };

  void Add(Kind kind, ConnectionId id, ByteView data = {}, uint64_t address = 0) {
    items.push_back({kind, id, address, bytes.size(), data.size()});
    bytes.insert(bytes.end(), data.begin(), data.end());
  }
  ByteView BytesOf(const Item& item) const { return {bytes.data() + item.offset, item.length}; }
  size_t Cost() const { return bytes.size() + items.size() * sizeof(Item); }

  int from = 0;  // the network thread's number
  std::vector<Item> items;
  Bytes bytes;
};

/// A socket of ENet's, bound to a port that other sockets of this process may share. The first of
/// them says how many there are; one alone needs no steering.
UdpHost OpenSharedHost(const ENetAddress& address, size_t peers, int sharingSockets) {
  UdpHost host = OpenUdpHost(nullptr, peers, Wire::MAX_REQUEST_SIZE);
  if (!host) return host;
  const int one = 1;
  if (setsockopt(host->socket, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one) != 0) return nullptr;
  if (sharingSockets > 1) SteerByAddress(host->socket, sharingSockets);
  sockaddr_in own{.sin_family = AF_INET, .sin_port = htons(address.port)};
  own.sin_addr.s_addr = address.host;
  socklen_t length = sizeof own;
  if (bind(host->socket, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0 ||
      getsockname(host->socket, reinterpret_cast<sockaddr*>(&own), &length) != 0) {
    return nullptr;
  }
  host->address = {.host = own.sin_addr.s_addr, .port = ntohs(own.sin_port)};
  return host;
}

/// Whether nothing listens at `address` now; with a port of 0, picks one where nothing does.
/// Sockets that share a port would otherwise join any group of this user's that is there already.
bool ClaimFreePort(ENetAddress& address) {
  const int probe = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in own{.sin_family = AF_INET, .sin_port = htons(address.port)};
  own.sin_addr.s_addr = address.host;
  socklen_t length = sizeof own;
  const bool isFree = probe >= 0 &&
                      bind(probe, reinterpret_cast<sockaddr*>(&own), sizeof own) == 0 &&
                      getsockname(probe, reinterpret_cast<sockaddr*>(&own), &length) == 0;
  if (probe >= 0) close(probe);
  address.port = ntohs(own.sin_port);
  return isFree;
}

}  // namespace

/// One network thread: its socket, its connections, and what it has to tell the rooms.
class RelayServer::Shard {
  /// The one whose host is being served on this thread, for ENet's callback.
  static inline thread_local Shard* serving = nullptr;

 public:
  using Tell = std::function<void(Batch&&)>;

  Shard(int index, int count, const RelayServerOptions& options, ENetAddress address,
        std::vector<std::atomic<int>>& waitingByThread, Tell tell)
      : _index(index),
        _count(count),
        _waitingByThread(waitingByThread),
        _tell(std::move(tell)),
        _wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    _backlogs.resize(std::min(options.relay.userLimit, USERS_PER_THREAD) + SPARE_CONNECTIONS +
                     MAX_WAITING);
    _host = OpenSharedHost(address, _backlogs.size(), index == 0 ? count : 0);
    if (!_host || _wake < 0) {
      throw std::runtime_error(
          fmt::format("Could not listen on {}:{}", options.address, address.port));
    }
    _host->duplicatePeers = options.connectionsPerAddress;
    _host->intercept = &Shard::Intercept;
    _handshakeStarts.resize(_backlogs.size());
    _isGreeted.resize(_backlogs.size());
    enet_socket_set_option(_host->socket, ENET_SOCKOPT_RCVBUF, SOCKET_BUFFER_BYTES);
    enet_socket_set_option(_host->socket, ENET_SOCKOPT_SNDBUF, SOCKET_BUFFER_BYTES);
  }

  ~Shard() {
    Stop();
    for (const auto& [id, peer] : _peers) enet_peer_disconnect_now(peer, 0);
    close(_wake);
  }

  uint16_t Port() const { return _host->address.port; }
  /// From the rooms' thread, when it has dealt with news of this cost.
  void Heard(size_t cost) {
    const size_t before = _unheard.fetch_sub(cost, std::memory_order_relaxed);
    if (before > MAX_UNHEARD_BYTES && before - cost <= MAX_UNHEARD_BYTES) Wake();
  }
  int Connections() const { return _connections.load(std::memory_order_relaxed); }

  void Start() {
    _thread = std::thread([this] {
      while (!_isStopping.load(std::memory_order_relaxed)) Round();
    });
  }

  void Stop() {
    if (!_thread.joinable()) return;
    _isStopping = true;
    Wake();
    _thread.join();
  }

  /// From the rooms' thread.
  void Post(Batch&& batch) {
    {
      const std::lock_guard lock(_outboxMutex);
      if (_outbox.items.empty()) {
        std::swap(_outbox, batch);
      } else {
        for (const Batch::Item& item : batch.items) {
          _outbox.Add(item.kind, item.id, batch.BytesOf(item), item.address);
        }
      }
    }
    Wake();
  }

 private:
  void Wake() const {
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = write(_wake, &one, sizeof one);
  }

  void Round() {
    std::this_thread::sleep_until(_roundStart + SHORTEST_ROUND);
    const bool isReading = _unheard.load(std::memory_order_relaxed) <= MAX_UNHEARD_BYTES;
    pollfd sockets[] = {{.fd = isReading ? _host->socket : -1, .events = POLLIN},
                        {.fd = _wake, .events = POLLIN}};
    poll(sockets, std::size(sockets), LONGEST_ROUND_MS);
    if (sockets[1].revents & POLLIN) {
      uint64_t count;
      [[maybe_unused]] const auto read = ::read(_wake, &count, sizeof count);
    }
    _roundStart = SteadyClock::now();
    const double now = _now = std::chrono::duration<double>(_roundStart - _launch).count();
    _isCountFresh = false;
    if (now >= _nextWaitingScan) {
      _nextWaitingScan = now + WAITING_SCAN_INTERVAL;
      ScanWaiting(now);
    }

    Batch orders;
    {
      const std::lock_guard lock(_outboxMutex);
      std::swap(orders, _outbox);
    }
    for (const Batch::Item& item : orders.items) Carry(item, orders.BytesOf(item));

    if (isReading) {
      // One pass a round, which reads a few hundred datagrams: what it reads goes to the rooms at
      // the end of the round, and their answers go out in the next one, so a round is short.
      serving = this;
      ENetEvent event;
      if (enet_host_service(_host.get(), &event, 0) > 0) {
        do Handle(event);
        while (enet_host_check_events(_host.get(), &event) > 0);
      }
      serving = nullptr;
    } else {
      enet_host_flush(_host.get());
    }
    for (const ConnectionId id : std::exchange(_overrun, {})) _news.Add(Batch::Kind::Lost, id);
    _connections.store(static_cast<int>(_peers.size()), std::memory_order_relaxed);
    if (!_news.items.empty()) {
      _news.from = _index;
      _unheard.fetch_add(_news.Cost(), std::memory_order_relaxed);
      _tell(std::exchange(_news, {}));
    }
  }

  void Carry(const Batch::Item& item, ByteView data) {
    const auto found = _peers.find(item.id);
    if (found == _peers.end()) return;  // it is gone, and the rooms will hear so
    ENetPeer& peer = *found->second;
    if (item.kind == Batch::Kind::Closed) {
      enet_peer_disconnect_later(&peer, 0);
      _peers.erase(found);
    } else if (item.kind == Batch::Kind::Greeted) {
      _isGreeted[peer.incomingPeerID] = true;
    } else if (size_t& backlog = _backlogs[peer.incomingPeerID]; backlog > MAX_BACKLOG_BYTES) {
      enet_peer_disconnect_now(&peer, 0);
      _peers.erase(found);
      _overrun.push_back(item.id);
    } else if (ENetPacket* packet = SendReliably(peer, data)) {
      backlog += CostOf(*packet);
      packet->userData = &backlog;
      packet->freeCallback = [](ENetPacket* done) {
        *static_cast<size_t*>(done->userData) -= CostOf(*done);
      };
    }
  }

  static int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent* /*event*/) {
    const bool isUnwanted = serving &&
                            IsConnectRequest(host->receivedData, host->receivedDataLength) &&
                            !serving->AdmitsHandshake(host->receivedAddress.host);
    return isUnwanted ? 1 : 0;
  }

  /// Counts the handshake in, if there is room for it. The count since the last scan holds
  /// handshakes that have finished since, so a full one is counted again, once a round.
  bool AdmitsHandshake(uint32_t address) {
    if (!HasRoomFor(address)) {
      if (_isCountFresh) return false;
      ScanWaiting(_now);
      if (!HasRoomFor(address)) return false;
    }
    ++_waitingByAddress[address];
    _waitingByThread[_index].fetch_add(1, std::memory_order_relaxed);
    return true;
  }

  bool HasRoomFor(uint32_t address) const {
    int waiting = 0;
    for (const std::atomic<int>& count : _waitingByThread) {
      waiting += count.load(std::memory_order_relaxed);
    }
    const auto fromAddress = _waitingByAddress.find(address);
    return waiting < MAX_WAITING && (fromAddress == _waitingByAddress.end() ||
                                     fromAddress->second < MAX_WAITING_PER_ADDRESS);
  }

  /// Counts the connections that wait afresh, and ends handshakes that have taken too long.
  void ScanWaiting(double now) {
    _waitingByAddress.clear();
    int waiting = 0;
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
      } else if (isHandshaking || (peer.state == ENET_PEER_STATE_CONNECTED && !_isGreeted[i])) {
        ++_waitingByAddress[peer.address.host];
        ++waiting;
      }
    }
    _waitingByThread[_index].store(waiting, std::memory_order_relaxed);
  }

  void Handle(const ENetEvent& event) {
    const auto id = reinterpret_cast<ConnectionId>(event.peer->data);
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
      // The thread is in the id, for the rooms to answer by.
      const ConnectionId opened = ++_lastNumber * _count + _index;
      event.peer->data = reinterpret_cast<void*>(opened);
      _isGreeted[event.peer->incomingPeerID] = false;
      SetPatience(*event.peer);
      _peers[opened] = event.peer;
      _news.Add(Batch::Kind::Opened, opened, {}, event.peer->address.host);
    } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
      _news.Add(Batch::Kind::Message, id, {event.packet->data, event.packet->dataLength});
      enet_packet_destroy(event.packet);
    } else if (_peers.erase(id) > 0) {
      _news.Add(Batch::Kind::Lost, id);
    }
  }

  const int _index, _count;
  std::vector<std::atomic<int>>& _waitingByThread;
  const Tell _tell;
  const int _wake;                // an event that ends the wait for traffic
  std::vector<size_t> _backlogs;  // by peer; the host's packets count down here as it goes
  UdpHost _host;
  std::unordered_map<ConnectionId, ENetPeer*> _peers;
  std::atomic<int> _connections = 0;
  std::atomic<size_t> _unheard = 0;
  std::vector<ConnectionId> _overrun;
  std::vector<double> _handshakeStarts;  // by peer; 0 for one that is not shaking hands
  std::vector<bool> _isGreeted;          // by peer
  std::unordered_map<uint32_t, int> _waitingByAddress;
  bool _isCountFresh = false;  // counted in this round
  double _nextWaitingScan = 0;
  double _now = 0;
  uint64_t _lastNumber = 0;
  Batch _news;
  std::mutex _outboxMutex;
  Batch _outbox;
  std::atomic<bool> _isStopping = false;
  std::thread _thread;
  const SteadyClock::time_point _launch = SteadyClock::now();
  SteadyClock::time_point _roundStart;
};

/// The relay's logic, on the thread that calls Serve, and its way out through the network threads.
class RelayServer::Rooms final : public RelayTransport {
 public:
  explicit Rooms(const RelayServerOptions& options)
      : _threads(ThreadsOf(options)),
        _relay(options.relay, *this),
        _waitingByThread(_threads),
        _outgoing(_threads),
        _usersByThread(_threads) {
    const int threads = _threads;
    ENetAddress address{.port = options.port};
    if (enet_address_set_host(&address, options.address.c_str()) != 0 || !ClaimFreePort(address)) {
      throw std::runtime_error(
          fmt::format("Could not listen on {}:{}", options.address, options.port));
    }
    for (int i = 0; i < threads; ++i) {
      _shards.push_back(std::make_unique<Shard>(i, threads, options, address, _waitingByThread,
                                                [this](Batch&& news) { Hear(std::move(news)); }));
    }
    for (const auto& shard : _shards) shard->Start();
  }

  ~Rooms() {
    for (const auto& shard : _shards) shard->Stop();
  }

  uint16_t Port() const { return _shards.front()->Port(); }

  std::vector<int> ConnectionsByThread() const {
    std::vector<int> counts;
    for (const auto& shard : _shards) counts.push_back(shard->Connections());
    return counts;
  }

  void Serve(double patience) {
    std::vector<Batch> news;
    {
      std::unique_lock lock(_newsMutex);
      if (patience > 0) {
        _hasNews.wait_for(lock, std::chrono::duration<double>(patience),
                          [&] { return !_news.empty(); });
      }
      std::swap(news, _news);
    }
    _relay.Advance(std::chrono::duration<double>(SteadyClock::now() - _launch).count());
    for (const Batch& batch : news) {
      for (const Batch::Item& item : batch.items) Deliver(item, batch.BytesOf(item));
      _shards[batch.from]->Heard(batch.Cost());
    }
    for (size_t i = 0; i < _shards.size(); ++i) {
      if (!_outgoing[i].items.empty()) _shards[i]->Post(std::exchange(_outgoing[i], {}));
    }
  }

  void Send(ConnectionId id, ByteView message) override {
    _outgoing[ThreadOf(id)].Add(Batch::Kind::Message, id, message);
  }

  void Close(ConnectionId id) override {
    Forget(id);
    _outgoing[ThreadOf(id)].Add(Batch::Kind::Closed, id);
  }

  bool IsFull(ConnectionId id) const override {
    return _usersByThread[ThreadOf(id)] >= USERS_PER_THREAD;
  }

 private:
  static int ThreadsOf(const RelayServerOptions& options) {
    const int users = options.relay.userLimit;
    const int threads = options.threads == 0 ? DefaultRelayThreads(users) : options.threads;
    if (threads < 1 || threads > MAX_THREADS) {
      throw std::invalid_argument(
          fmt::format("A relay has 1 to {} threads, not {}", MAX_THREADS, threads));
    }
    if (options.relay.userLimit > threads * USERS_PER_THREAD) {
      throw std::invalid_argument(
          fmt::format("{} users need {} threads or more, not {}", options.relay.userLimit,
                      (options.relay.userLimit - 1) / USERS_PER_THREAD + 1, threads));
    }
    return threads;
  }

  size_t ThreadOf(ConnectionId id) const { return id % _shards.size(); }

  /// From a network thread.
  void Hear(Batch&& batch) {
    {
      const std::lock_guard lock(_newsMutex);
      _news.push_back(std::move(batch));
    }
    _hasNews.notify_one();
  }

  void Deliver(const Batch::Item& item, ByteView data) {
    if (item.kind == Batch::Kind::Opened) {
      _ungreeted.insert(item.id);
      _relay.OnConnected(item.id, item.address);
    } else if (item.kind == Batch::Kind::Message) {
      _relay.OnMessage(item.id, data);
      // The network thread counts those who have not said Hello among the connections that wait.
      if (_ungreeted.contains(item.id) && _relay.IsGreeted(item.id)) {
        _ungreeted.erase(item.id);
        _users.insert(item.id);
        ++_usersByThread[ThreadOf(item.id)];
        _outgoing[ThreadOf(item.id)].Add(Batch::Kind::Greeted, item.id);
      }
    } else {
      Forget(item.id);
      _relay.OnLost(item.id);
    }
  }

  void Forget(ConnectionId id) {
    _ungreeted.erase(id);
    if (_users.erase(id) > 0) --_usersByThread[ThreadOf(id)];
  }

  const int _threads;
  Relay _relay;
  std::vector<std::atomic<int>> _waitingByThread;
  std::vector<std::unique_ptr<Shard>> _shards;
  std::vector<Batch> _outgoing;  // by thread, until the end of the round
  std::vector<int> _usersByThread;
  std::unordered_set<ConnectionId> _ungreeted, _users;
  std::mutex _newsMutex;
  std::condition_variable _hasNews;
  std::vector<Batch> _news;
  const SteadyClock::time_point _launch = SteadyClock::now();
};

int DefaultRelayThreads(int userLimit) {
  const auto atLeast = [&](int usersPerThread) { return (userLimit - 1) / usersPerThread + 1; };
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(std::max(std::min(atLeast(USERS_PER_DEFAULT_THREAD), cores),
                             atLeast(RelayServer::USERS_PER_THREAD)),
                    1, RelayServer::MAX_THREADS);
}

RelayServer::RelayServer(const RelayServerOptions& options)
    : _rooms(std::make_unique<Rooms>(options)) {}
RelayServer::~RelayServer() = default;

uint16_t RelayServer::Port() const { return _rooms->Port(); }
void RelayServer::Serve(double patience) { _rooms->Serve(patience); }
std::vector<int> RelayServer::ConnectionsByThread() const { return _rooms->ConnectionsByThread(); }

}  // namespace Qel
