// A thousand clients and more in rooms of four, each streaming ten times a second through a relay
// in a process of its own, up to the most that one relay serves. The delay includes the loopback
// and this program's own polling.

#include <csignal>
#include <ctime>
#include <fstream>

#include <benchmark/benchmark.h>
#include <malloc.h>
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
constexpr size_t PAYLOAD_BYTES = 24;

uint32_t Microseconds() { return static_cast<int64_t>(WallClock::Monotonic() * 1e6); }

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
    timespec time;
    clock_getcpuclockid(_pid, &clock);
    clock_gettime(clock, &time);
    return time.tv_sec + time.tv_nsec / 1e9;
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
    alarm(120);  // in case the benchmark dies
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

/// Clients share sockets, since polling a thousand would add more delay than the relay does.
class Crowd {
 public:
  Crowd(uint16_t port, int clients) : _clients(clients) {
    ENetAddress address{.port = port};
    enet_address_set_host_ip(&address, "127.0.0.1");
    for (int i = 0; i < clients; ++i) {
      if (i % CLIENTS_PER_SOCKET == 0) {
        const int socket = i / CLIENTS_PER_SOCKET;
        ENetAddress own{.port = 0};
        enet_address_set_host_ip(
            &own, fmt::format("127.0.{}.{}", 1 + socket / 250, 1 + socket % 250).c_str());
        _hosts.push_back(OpenUdpHost(&own, CLIENTS_PER_SOCKET, Wire::MAX_NOTICE_SIZE));
      }
      Client& client = _clients[i];
      client.peer = enet_host_connect(_hosts.back().get(), &address, 1, 0);
      client.peer->data = &client;
      PollUntil([&] { return client.peer->state == ENET_PEER_STATE_CONNECTED; });
      const std::string room = std::to_string(i / ROOM_SIZE);
      Send(
          client,
          Wire::Hello{.applicationId = "quelmoor", .regions = {"eu"}, .userId = std::to_string(i)});
      i % ROOM_SIZE == 0 ? Send(client, Wire::Create{room}) : Send(client, Wire::Join{room});
      PollUntil([&] { return client.actor != 0; });
      Send(_clients[i / 2], Wire::Ping{});  // keeps the early ones from timing out
    }
  }

  /// The clients take turns, evenly spread over each interval.
  void Stream() {
    const double start = WallClock::Monotonic();
    const int clients = static_cast<int>(_clients.size());
    for (int turn = 0; turn < ROUNDS * clients; ++turn) {
      PollUntil([&] { return WallClock::Monotonic() >= start + turn * INTERVAL / clients; });
      Client& client = _clients[turn % clients];
      Send(client, Wire::Stream{ViewIds::FirstOfCreator(client.actor),
                                0,
                                Microseconds(),
                                {turn / clients, Bytes(PAYLOAD_BYTES)}});
    }
    PollUntil(
        [&] { return delays.size() == static_cast<size_t>(ROUNDS) * clients * (ROOM_SIZE - 1); });
  }

  std::vector<uint32_t> delays;  // microseconds

 private:
  struct Client {
    ENetPeer* peer = nullptr;
    int actor = 0;
    std::array<int, ROOM_SIZE + 1> received{};  // by sender
  };

  static void Send(const Client& client, const Wire::Request& request) {
    SendReliably(*client.peer, Wire::Encode(request));
  }

  void PollUntil(const std::function<bool()>& condition) {
    for (const double deadline = WallClock::Monotonic() + PATIENCE; !condition();) {
      if (WallClock::Monotonic() > deadline) {
        const auto seated =
            std::ranges::count_if(_clients, [](const Client& c) { return c.actor; });
        throw std::runtime_error(fmt::format(
            "messages were lost: {} clients seated, {} streams heard", seated, delays.size()));
      }
      for (const UdpHost& host : _hosts) {
        for (ENetEvent event; enet_host_service(host.get(), &event, 0) > 0;) {
          if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
          Hear(*static_cast<Client*>(event.peer->data),
               Wire::DecodeNotice({event.packet->data, event.packet->dataLength}));
          enet_packet_destroy(event.packet);
        }
      }
    }
  }

  void Hear(Client& client, const Wire::Notice& notice) {
    if (const auto* joined = std::get_if<Wire::Joined>(&notice.body)) client.actor = joined->actor;
    if (const auto* stream = std::get_if<Wire::Stream>(&notice.body)) {
      if (stream->values[0].As<int>() != client.received[notice.sender]++) {
        throw std::runtime_error("messages came out of order");
      }
      delays.push_back(Microseconds() - stream->sentAt);
    }
  }

  std::vector<UdpHost> _hosts;
  std::vector<Client> _clients;
};

void RelayUnderLoad(benchmark::State& state) try {
  const int clients = static_cast<int>(state.range(0));
  const RelayProcess relay(clients);
  Crowd crowd(relay.port, clients);
  const double cpuBefore = relay.CpuSeconds();
  const double start = WallClock::Monotonic();
  for ([[maybe_unused]] auto iteration : state) crowd.Stream();

  std::ranges::sort(crowd.delays);
  state.counters["cores"] = (relay.CpuSeconds() - cpuBefore) / (WallClock::Monotonic() - start);
  state.counters["peak_MB"] = relay.PeakMegabytes();
  state.counters["delay_p50_ms"] = crowd.delays[crowd.delays.size() / 2] / 1000.0;
  state.counters["delay_p99_ms"] = crowd.delays[crowd.delays.size() * 99 / 100] / 1000.0;
} catch (const std::exception& failure) {
  state.SkipWithError(failure.what());
}

BENCHMARK(RelayUnderLoad)
    ->Arg(Scaled(1000, 40))
    ->Arg(Scaled(2000, 80))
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
