// A thousand clients and more in rooms of four, each streaming ten times a second through a relay
// in a process of its own, up to the most that one relay serves. The clients are spread over
// threads of this program, so that it is not they that hold the relay back. The delay includes the
// loopback and their polling.

#include <csignal>
#include <ctime>
#include <exception>
#include <fstream>
#include <numeric>
#include <sstream>
#include <thread>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Short.h"
#include "engine/base/Log.h"
#include "engine/platform/WallClock.h"
#include "rooms/RelayServer.h"
#include "rooms/UdpHost.h"

namespace Qel {
namespace {

constexpr int ROOM_SIZE = 4;
// Each socket has an address of its own, and opens fewer rooms than the relay lets one address
// open before it makes them wait.
constexpr int CLIENTS_PER_SOCKET = 32;
const int ROUNDS = Scaled(100, 3);
constexpr double INTERVAL = 0.1;  // seconds
constexpr double PATIENCE = 10;   // seconds
constexpr double GATHERING_PATIENCE = 120;
constexpr size_t PAYLOAD_BYTES = 24;
// Handshakes under way at once: the relay keeps only a few from one address, and some hundreds in
// all, waiting for their Hello.
constexpr int PENDING_PER_SOCKET = 2;
constexpr int PENDING_IN_ALL = 384;
constexpr int CLIENTS_PER_THREAD = 2500;
constexpr int MOST_CLIENT_THREADS = 8;
// A client thread looks at all its sockets this often, for ENet's resends and pings.
constexpr double HOUSEKEEPING_INTERVAL = 0.05;

uint32_t Microseconds() { return static_cast<int64_t>(WallClock::Monotonic() * 1e6); }

double CpuSeconds(clockid_t clock) {
  timespec time;
  clock_gettime(clock, &time);
  return time.tv_sec + time.tv_nsec / 1e9;
}

class RelayProcess {
 public:
  explicit RelayProcess(int clients) {
    int ends[2];
    if (pipe(ends) != 0 || (_pid = fork()) < 0) throw std::runtime_error("could not start a relay");
    if (_pid == 0) Serve(ends[1], clients);
    close(ends[1]);
    if (read(ends[0], &port, sizeof port) != sizeof port) throw std::runtime_error("no relay");
    close(ends[0]);
  }
  ~RelayProcess() {
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
  }

  double CpuSeconds() const {
    clockid_t clock;
    clock_getcpuclockid(_pid, &clock);
    return Qel::CpuSeconds(clock);
  }

  /// Of the thread that serves the rooms, which is the process's first.
  double RoomsCpuSeconds() const {
    std::ifstream stat(fmt::format("/proc/{}/task/{}/stat", _pid, _pid));
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The fields after the name, which is in brackets, from the state on: utime is the 12th.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i) {
      if (i >= 12) ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

  double PeakMegabytes() const {
    std::ifstream status(fmt::format("/proc/{}/status", _pid));
    double kilobytes = 0;
    for (std::string word; status >> word;) {
      if (word == "VmHWM:") status >> kilobytes;
    }
    return kilobytes / 1024;
  }

  uint16_t port = 0;

 private:
  [[noreturn]] static void Serve(int portPipe, int clients) {
    alarm(600);  // in case the benchmark dies
    Log::SetPrintedLevel(Log::Level::Warning);
    RelayServer server({.address = "127.0.0.1",
                        .port = 0,
                        .connectionsPerAddress = CLIENTS_PER_SOCKET,
                        .relay = {.userLimit = clients}});
    const uint16_t port = server.Port();
    if (write(portPipe, &port, sizeof port) != sizeof port) _exit(EXIT_FAILURE);
    while (true) server.Serve(0.05);
  }

  pid_t _pid = 0;
};

/// The clients of one thread. They share sockets, since polling a thousand would add more delay
/// than the relay does, and each room is in one socket.
class Squad {
 public:
  /// Sockets from `firstSocket` on, with the clients numbered from there.
  Squad(uint16_t port, int firstSocket, int clients) : _clients(clients), _pending(0) {
    enet_address_set_host_ip(&_relay, "127.0.0.1");
    _relay.port = port;
    const int sockets = (clients + CLIENTS_PER_SOCKET - 1) / CLIENTS_PER_SOCKET;
    for (int i = 0; i < sockets; ++i) {
      const int socket = firstSocket + i;
      ENetAddress own{.port = 0};
      enet_address_set_host_ip(
          &own, fmt::format("127.0.{}.{}", 1 + socket / 250, 1 + socket % 250).c_str());
      _hosts.push_back(OpenUdpHost(&own, CLIENTS_PER_SOCKET, Wire::MAX_NOTICE_SIZE));
      if (!_hosts.back()) throw std::runtime_error("no socket for the clients");
      _polled.push_back({.fd = _hosts.back()->socket, .events = POLLIN});
    }
    _pending.resize(sockets);
    for (int i = 0; i < clients; ++i) {
      _clients[i].socket = i / CLIENTS_PER_SOCKET;
      _clients[i].room = std::to_string(firstSocket * CLIENTS_PER_SOCKET + i);
      _clients[i].leader = i - i % ROOM_SIZE;
    }
  }

  /// Connects every client, a few at a time, and seats it in its room.
  void Gather(int mostPending) {
    const double deadline = WallClock::Monotonic() + GATHERING_PATIENCE;
    size_t next = 0;
    double lastPing = WallClock::Monotonic();
    while (_seated < static_cast<int>(_clients.size())) {
      for (int pending = Pending(); next < _clients.size() && pending < mostPending; ++next) {
        Client& client = _clients[next];
        if (_pending[client.socket] >= PENDING_PER_SOCKET) break;  // they go in socket order
        ++_pending[client.socket], ++pending;
        client.peer = enet_host_connect(_hosts[client.socket].get(), &_relay, 1, 0);
        client.peer->data = &client;
      }
      Poll(WallClock::Monotonic() + 0.002);
      if (WallClock::Monotonic() - lastPing > 1) {
        // Those who are seated say something now and then, lest the relay give up on them.
        lastPing = WallClock::Monotonic();
        for (Client& client : _clients) {
          if (client.actor) Send(client, Wire::Ping{});
        }
      }
      if (_lost > 0 || WallClock::Monotonic() > deadline) {
        throw std::runtime_error(
            fmt::format("{} of {} clients seated, {} lost", _seated, _clients.size(), _lost));
      }
    }
  }

  /// Keeps the clients alive until `start`, then has them take turns, evenly spread over each
  /// interval, and waits for what they were sent.
  void Stream(double start) {
    const int clients = static_cast<int>(_clients.size());
    const int turns = ROUNDS * clients;
    for (int turn = 0; turn < turns;) {
      const double now = WallClock::Monotonic();
      for (; turn < turns && start + turn * INTERVAL / clients <= now; ++turn) {
        Client& client = _clients[turn % clients];
        Send(client, Wire::Stream{ViewIds::FirstOfCreator(client.actor),
                                  0,
                                  Microseconds(),
                                  {turn / clients, Bytes(PAYLOAD_BYTES)}});
        enet_host_flush(_hosts[client.socket].get());
      }
      if (turn < turns) Poll(start + turn * INTERVAL / clients);
    }
    const double deadline = WallClock::Monotonic() + PATIENCE;
    while (delays.size() < Expected() && WallClock::Monotonic() < deadline) {
      Poll(std::min(deadline, WallClock::Monotonic() + 0.01));
    }
  }

  size_t Expected() const {
    return static_cast<size_t>(ROUNDS) * _clients.size() * (ROOM_SIZE - 1);
  }
  int Held() const { return _seated - _lost; }

  std::vector<uint32_t> delays;  // microseconds

 private:
  struct Client {
    int socket = 0;
    std::string room;
    size_t leader = 0;  // who creates the room
    ENetPeer* peer = nullptr;
    bool isConnected = false;
    int actor = 0;
    std::array<int, ROOM_SIZE + 1> received{};  // by sender
  };

  int Pending() const { return std::accumulate(_pending.begin(), _pending.end(), 0); }

  static void Send(const Client& client, const Wire::Request& request) {
    SendReliably(*client.peer, Wire::Encode(request));
  }

  /// Serves the sockets that have traffic, and all of them now and then, until `until`.
  void Poll(double until) {
    while (true) {
      const double now = WallClock::Monotonic();
      const bool isHousekeeping = now >= _nextHousekeeping;
      if (isHousekeeping) _nextHousekeeping = now + HOUSEKEEPING_INTERVAL;
      for (size_t i = 0; i < _hosts.size(); ++i) {
        if (isHousekeeping || (_polled[i].revents & POLLIN)) Service(*_hosts[i]);
        _polled[i].revents = 0;
      }
      const double left = std::min(until, _nextHousekeeping) - WallClock::Monotonic();
      if (WallClock::Monotonic() >= until) return;
      const timespec wait{0, static_cast<long>(std::max(0.0, left) * 1e9)};
      ppoll(_polled.data(), _polled.size(), &wait, nullptr);
    }
  }

  void Service(ENetHost& host) {
    for (ENetEvent event; enet_host_service(&host, &event, 0) > 0;) {
      Client& client = *static_cast<Client*>(event.peer->data);
      if (event.type == ENET_EVENT_TYPE_CONNECT) {
        client.isConnected = true;
        Send(client, Wire::Hello{.applicationId = "quelmoor",
                                 .regions = {"eu"},
                                 .userId = std::to_string(&client - _clients.data())});
        const Client& leader = _clients[client.leader];
        if (&leader == &client) Send(client, Wire::Create{client.room});
        if (&leader != &client && leader.actor) Send(client, Wire::Join{leader.room});
      } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        Hear(client, Wire::DecodeNotice({event.packet->data, event.packet->dataLength}));
        enet_packet_destroy(event.packet);
      } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        ++_lost;
      }
    }
  }

  void Hear(Client& client, const Wire::Notice& notice) {
    if (const auto* joined = std::get_if<Wire::Joined>(&notice.body); joined && !client.actor) {
      client.actor = joined->actor;
      ++_seated;
      --_pending[client.socket];
      if (client.leader != static_cast<size_t>(&client - _clients.data())) return;
      // Those who connected before the room was there join it now.
      for (size_t i = client.leader + 1; i < client.leader + ROOM_SIZE && i < _clients.size();
           ++i) {
        if (_clients[i].isConnected) Send(_clients[i], Wire::Join{client.room});
      }
    }
    if (const auto* stream = std::get_if<Wire::Stream>(&notice.body)) {
      if (stream->values[0].As<int>() != client.received[notice.sender]++) {
        throw std::runtime_error("messages came out of order");
      }
      delays.push_back(Microseconds() - stream->sentAt);
    }
  }

  ENetAddress _relay{};
  std::vector<UdpHost> _hosts;
  std::vector<pollfd> _polled;  // by socket
  std::vector<Client> _clients;
  std::vector<int> _pending;  // by socket: handshakes begun and not yet seated
  int _seated = 0;
  int _lost = 0;
  double _nextHousekeeping = 0;
};

/// Runs `work` on each squad in a thread of its own, and passes on the first failure.
void OnEach(std::vector<std::unique_ptr<Squad>>& squads, const std::function<void(Squad&)>& work) {
  std::vector<std::exception_ptr> failures(squads.size());
  {
    std::vector<std::jthread> threads;
    for (size_t i = 0; i < squads.size(); ++i) {
      threads.emplace_back([&, i] {
        try {
          work(*squads[i]);
        } catch (...) {
          failures[i] = std::current_exception();
        }
      });
    }
  }
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

void RelayUnderLoad(benchmark::State& state) try {
  const int clients = static_cast<int>(state.range(0));
  const RelayProcess relay(clients);
  const int sockets = (clients + CLIENTS_PER_SOCKET - 1) / CLIENTS_PER_SOCKET;
  const int threads = std::clamp(clients / CLIENTS_PER_THREAD, 1, MOST_CLIENT_THREADS);
  std::vector<std::unique_ptr<Squad>> squads;
  for (int i = 0; i < threads; ++i) {
    const int first = i * sockets / threads, last = (i + 1) * sockets / threads;
    squads.push_back(std::make_unique<Squad>(
        relay.port, first,
        std::min(last * CLIENTS_PER_SOCKET, clients) - first * CLIENTS_PER_SOCKET));
  }
  OnEach(squads, [&](Squad& squad) { squad.Gather(PENDING_IN_ALL / threads); });

  const double relayBefore = relay.CpuSeconds(), roomsBefore = relay.RoomsCpuSeconds();
  const double ownBefore = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const double start = WallClock::Monotonic() + 0.05;
  for ([[maybe_unused]] auto iteration : state) {
    OnEach(squads, [&](Squad& squad) { squad.Stream(start); });
  }
  const double elapsed = WallClock::Monotonic() - start;

  std::vector<uint32_t> delays;
  size_t expected = 0;
  int held = 0;
  for (const auto& squad : squads) {
    delays.insert(delays.end(), squad->delays.begin(), squad->delays.end());
    expected += squad->Expected();
    held += squad->Held();
  }
  std::ranges::sort(delays);
  state.counters["held"] = held;
  state.counters["lost"] = static_cast<double>(expected - delays.size());
  state.counters["cores"] = (relay.CpuSeconds() - relayBefore) / elapsed;
  state.counters["rooms_cores"] = (relay.RoomsCpuSeconds() - roomsBefore) / elapsed;
  state.counters["client_cores"] = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - ownBefore) / elapsed;
  state.counters["peak_MB"] = relay.PeakMegabytes();
  // The machine may be busy with more than this.
  double load = 0;
  getloadavg(&load, 1);
  state.counters["machine_load"] = load;
  if (delays.empty()) throw std::runtime_error("no stream arrived");
  state.counters["delay_p50_ms"] = delays[delays.size() / 2] / 1000.0;
  state.counters["delay_p99_ms"] = delays[delays.size() * 99 / 100] / 1000.0;
  if (delays.size() < expected) {
    state.SkipWithError(fmt::format("{} of {} streams were lost, {} of {} clients held",
                                    expected - delays.size(), expected, held, clients)
                            .c_str());
  }
} catch (const std::exception& failure) {
  state.SkipWithError(failure.what());
}

BENCHMARK(RelayUnderLoad)
    ->Apply([](benchmark::internal::Benchmark* bench) {
      for (const int clients : {1000, 2000, 5000, 10'000, 20'000, 30'000}) {
        if (!IsShortRun() || clients <= 2000) bench->Arg(Scaled(clients, clients / 25));
      }
    })
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// Takes what the relay sends, and forgets it.
class Void final : public RelayTransport {
 public:
  void Send(ConnectionId, ByteView) override {}
  void Close(ConnectionId) override {}
};

size_t HeapBytes() { return mallinfo2().uordblks; }

/// What a member costs who fills a room of their own to every limit: the properties, the objects
/// and the views handed over. With the relay's limit of users each doing so, this is its memory.
void RelayFilledToItsLimits(benchmark::State& state) {
  const int USERS = RelayOptions().userLimit;
  Log::SetPrintedLevel(Log::Level::Warning);
  Void transport;
  const size_t before = HeapBytes();
  Relay relay({}, transport);
  const auto ask = [&](ConnectionId id, const Wire::Request& request) {
    relay.OnMessage(id, Wire::Encode(request));
  };
  double now = 0;
  for ([[maybe_unused]] auto iteration : state) {
    for (int user = 1; user <= USERS; ++user) {
      relay.Advance(now += 0.01);
      const auto id = static_cast<ConnectionId>(user);
      relay.OnConnected(id, user);  // each from an address of their own
      ask(id, Wire::Hello{
                  .applicationId = "quelmoor", .regions = {"eu"}, .userId = std::to_string(user)});
      ask(id, Wire::Create{std::to_string(user)});
      // Just within the limits: most of the room's bytes in one key, and the rest in small ones.
      ask(id, Wire::RoomWrite{{{"HostSave", std::string(24 << 10, 's')}}});
      for (int key = 0; key < 200; ++key)
        ask(id, Wire::RoomWrite{{{fmt::format("LeverState_{}", key), 1}}});
      ask(id, Wire::MemberWrite{1, {{"Outfit", std::string(1900, 'o')}}});
      for (int object = 0; object < 64; ++object) {
        ask(id, Wire::Creation{.viewId = ViewIds::FirstOfCreator(1) + object,
                               .templateKey = std::string(100, 'k')});
      }
      for (int view = 0; view < 512; ++view)
        ask(id, Wire::Transfer{ViewIds::FIRST_OF_SCENES + view, 1});
    }
  }
  const double bytes = static_cast<double>(HeapBytes() - before);
  state.counters["users"] = relay.UserCount();
  state.counters["rooms"] = relay.RoomCount();
  state.counters["kB_per_user"] = bytes / USERS / 1024;
  state.counters["MB_at_user_limit"] = bytes / (1 << 20);
}

BENCHMARK(RelayFilledToItsLimits)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Qel
