// A thousand clients in rooms of four, each streaming ten times a second through a relay in a
// process of its own. The delay includes the loopback and this program's own polling.

#include <csignal>
#include <ctime>
#include <fstream>

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/WallClock.h"
#include "rooms/RelayServer.h"
#include "rooms/UdpHost.h"

namespace Qel {
namespace {

constexpr int CLIENTS = 1000;
constexpr int ROOM_SIZE = 4;
constexpr int CLIENTS_PER_SOCKET = 100;
constexpr int ROUNDS = 100;
constexpr double INTERVAL = 0.1;  // seconds
constexpr double PATIENCE = 10;   // seconds
constexpr size_t PAYLOAD_BYTES = 24;

uint32_t Microseconds() { return static_cast<int64_t>(WallClock::Monotonic() * 1e6); }

class RelayProcess {
 public:
  RelayProcess() {
    int ends[2];
    if (pipe(ends) != 0 || (_pid = fork()) < 0) throw std::runtime_error("could not start a relay");
    if (_pid == 0) Serve(ends[1]);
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
  [[noreturn]] static void Serve(int portPipe) {
    alarm(120);  // in case the benchmark dies
    Log::SetPrintedLevel(Log::Level::Warning);
    RelayServer server({.address = "127.0.0.1", .port = 0, .connectionsPerAddress = CLIENTS});
    const uint16_t port = server.Port();
    if (write(portPipe, &port, sizeof port) != sizeof port) _exit(EXIT_FAILURE);
    while (true) server.Serve(0.05);
  }

  pid_t _pid = 0;
};

/// Clients share sockets, since polling a thousand would add more delay than the relay does.
class Crowd {
 public:
  explicit Crowd(uint16_t port) : _clients(CLIENTS) {
    ENetAddress address{.port = port};
    enet_address_set_host_ip(&address, "127.0.0.1");
    for (int i = 0; i < CLIENTS; ++i) {
      if (i % CLIENTS_PER_SOCKET == 0) {
        _hosts.push_back(OpenUdpHost(nullptr, CLIENTS_PER_SOCKET, Wire::MAX_NOTICE_SIZE));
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
    for (int turn = 0; turn < ROUNDS * CLIENTS; ++turn) {
      PollUntil([&] { return WallClock::Monotonic() >= start + turn * INTERVAL / CLIENTS; });
      Client& client = _clients[turn % CLIENTS];
      Send(client, Wire::Stream{ViewIds::FirstOfCreator(client.actor),
                                0,
                                Microseconds(),
                                {turn / CLIENTS, Bytes(PAYLOAD_BYTES)}});
    }
    PollUntil([&] { return delays.size() == ROUNDS * CLIENTS * (ROOM_SIZE - 1); });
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
      if (WallClock::Monotonic() > deadline) throw std::runtime_error("messages were lost");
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
  const RelayProcess relay;
  Crowd crowd(relay.port);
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

BENCHMARK(RelayUnderLoad)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace Qel
