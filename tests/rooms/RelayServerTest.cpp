#include <gtest/gtest.h>

#include "rooms/Network.h"
#include "rooms/RelayServer.h"
#include "rooms/UdpHost.h"

namespace Qel {
namespace {

using SteadyClock = std::chrono::steady_clock;

double SecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

/// Handshakes that are begun and never finished: each host asks for as many connections as the
/// relay lets one address have, and then never reads what the relay answers.
class HalfOpenFlood {
 public:
  HalfOpenFlood(int addresses, uint16_t port) : _addresses(addresses), _port(port) { Resend(); }

  /// New requests from new ports, as a stranger who keeps the table full would send.
  void Resend() {
    _hosts.clear();
    for (int i = 0; i < _addresses; ++i) {
      ENetAddress own{.port = 0};
      enet_address_set_host_ip(&own, fmt::format("127.0.0.{}", i + 2).c_str());
      UdpHost& host = _hosts.emplace_back(OpenUdpHost(&own, PER_ADDRESS, 1024));
      ASSERT_TRUE(host) << "no socket on 127.0.0." << i + 2;
      ENetAddress relay{.port = _port};
      enet_address_set_host_ip(&relay, "127.0.0.1");
      for (int j = 0; j < PER_ADDRESS; ++j) enet_host_connect(host.get(), &relay, 1, 0);
      enet_host_flush(host.get());
    }
  }

  static constexpr int PER_ADDRESS = 32;

 private:
  const int _addresses;
  const uint16_t _port;
  std::vector<UdpHost> _hosts;
};

TEST(RelayServer, AFloodOfHalfOpenHandshakesLetsAPlayerIn) {
  RelayServer relay({.address = "127.0.0.1", .port = 0, .relay = {.userLimit = 16}});
  HalfOpenFlood flood(34, relay.Port());
  const auto start = SteadyClock::now();
  while (SecondsSince(start) < 1) relay.Serve(0.01);

  const std::unique_ptr<Network> network = MakeUdpNetwork();
  const std::unique_ptr<Link> player = network->Open(fmt::format("127.0.0.1:{}", relay.Port()));
  player->Send(Wire::Encode(Wire::Hello{
      .applicationId = "quelmoor", .regions = {"eu"}, .userId = "ann", .seatKey = "key"}));
  bool isWelcome = false;
  double lastFlood = 0;
  while (!isWelcome && SecondsSince(start) < 8) {
    if (SecondsSince(start) - lastFlood > 0.5) {
      flood.Resend();
      lastFlood = SecondsSince(start);
    }
    relay.Serve(0.005);
    network->Poll(SecondsSince(start));
    for (const Bytes& message : player->TakeNews().messages) {
      isWelcome =
          isWelcome || std::holds_alternative<Wire::Welcome>(Wire::DecodeNotice(message).body);
    }
  }
  EXPECT_TRUE(isWelcome);
}

}  // namespace
}  // namespace Qel
