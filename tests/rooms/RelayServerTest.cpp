/*
 * Runs a real relay over UDP on loopback addresses, with its network threads, and checks what the
 * players on it hear. One test thread drives everything: the relay moves on when Serve is called
 * and a client when it is polled, so each test loops over both until a condition or a deadline is
 * met. Machine is a client that records each notice it hears, and HalfOpenFlood fills the relay
 * with connection requests. Each Machine or flooding host takes an address in 127.0.0.x, since the
 * relay's limits and its choice of thread go by address.
 */
#include <algorithm>
#include <functional>
#include <numeric>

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
  /// From 127.0.0.`first` on.
  HalfOpenFlood(int addresses, uint16_t port, int first = 2)
      : _addresses(addresses), _port(port), _first(first) {
    Resend();
  }

  /// New requests from new ports, as a stranger who keeps the table full would send.
  void Resend() {
    // The old sockets are dropped first. Port 0 below lets the system choose the port of each new
    // one.
    _hosts.clear();
    for (int i = 0; i < _addresses; ++i) {
      ENetAddress own{.port = 0};
      enet_address_set_host_ip(&own, fmt::format("127.0.0.{}", _first + i).c_str());
      UdpHost& host = _hosts.emplace_back(OpenUdpHost(&own, PER_ADDRESS, 1024));
      ASSERT_TRUE(host) << "no socket on 127.0.0." << _first + i;
      ENetAddress relay{.port = _port};
      enet_address_set_host_ip(&relay, "127.0.0.1");
      // Connecting only queues a request and the flush sends it. The host is never serviced, so
      // the relay's answers stay unread and the handshake stays half done. With 34 addresses, one
      // call makes 34 * 32 = 1088 requests.
      for (int j = 0; j < PER_ADDRESS; ++j) enet_host_connect(host.get(), &relay, 1, 0);
      enet_host_flush(host.get());
    }
  }

  static constexpr int PER_ADDRESS = 32;

 private:
  const int _addresses;
  const uint16_t _port;
  const int _first;
  std::vector<UdpHost> _hosts;
};

/// A client on an address of its own, which speaks the protocol as it is told to.
class Machine {
 public:
  // `address` is the last number of 127.0.0.x. The handshake is only begun here; Poll has to be
  // called, with the relay served in between, before it completes.
  Machine(int address, uint16_t relayPort) {
    ENetAddress own{.port = 0};
    enet_address_set_host_ip(&own, fmt::format("127.0.0.{}", address).c_str());
    _host = OpenUdpHost(&own, 1, Wire::MAX_NOTICE_SIZE);
    ENetAddress relay{.port = relayPort};
    enet_address_set_host_ip(&relay, "127.0.0.1");
    _peer = enet_host_connect(_host.get(), &relay, 1, 0);
  }

  void Send(const Wire::Request& request) {
    // Requests made before the connection stands wait in order, so a test may send Hello and Join
    // straight after building the machine.
    _unsent.push_back(Wire::Encode(request));
    if (_isConnected) Flush();
  }

  void Poll() {
    // With a timeout of 0 this takes what has arrived and returns without waiting. ENet also sends
    // its acknowledgements and repeats from this call, so a machine left unpolled for long would
    // be taken for lost.
    for (ENetEvent event; enet_host_service(_host.get(), &event, 0) > 0;) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) {
        _isConnected = true;
        Flush();
      } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        // Decoded before the packet is destroyed, because the view passed in points into the
        // packet's data.
        heard.push_back(Wire::DecodeNotice({event.packet->data, event.packet->dataLength}));
        enet_packet_destroy(event.packet);
      } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        isLost = true;
      }
    }
  }

  // Counts over everything heard since the start, as `heard` is not emptied between steps. Without
  // a filter each notice with that body counts.
  template <class Body>
  int Count(const std::function<bool(const Wire::Notice&, const Body&)>& which = nullptr) const {
    return static_cast<int>(std::ranges::count_if(heard, [&](const Wire::Notice& notice) {
      const Body* body = std::get_if<Body>(&notice.body);
      return body && (!which || which(notice, *body));
    }));
  }

  std::vector<Wire::Notice> heard;
  bool isLost = false;

 private:
  void Flush() {
    // The exchange leaves the queue empty before sending, so no message goes out twice.
    for (const Bytes& message : std::exchange(_unsent, {})) SendReliably(*_peer, message);
    enet_host_flush(_host.get());
  }

  UdpHost _host;
  ENetPeer* _peer = nullptr;
  bool _isConnected = false;
  std::vector<Bytes> _unsent;
};

// The seat key follows from the user's name, so two greetings with one name also present the same
// key.
Wire::Hello HelloFrom(const std::string& user) {
  return {.applicationId = "quelmoor", .regions = {"eu"}, .userId = user, .seatKey = "key " + user};
}

TEST(RelayServer, AFloodOfHalfOpenHandshakesLetsAPlayerIn) {
  RelayServer relay({.address = "127.0.0.1", .port = 0, .threads = 4, .relay = {.userLimit = 16}});
  HalfOpenFlood flood(34, relay.Port());
  const auto start = SteadyClock::now();
  while (SecondsSince(start) < 1) relay.Serve(0.01);

  const std::unique_ptr<Network> network = MakeUdpNetwork();
  const std::unique_ptr<Link> player = network->Open(fmt::format("127.0.0.1:{}", relay.Port()));
  player->Send(Wire::Encode(Wire::Hello{
      .applicationId = "quelmoor", .regions = {"eu"}, .userId = "ann", .seatKey = "key"}));
  bool isWelcome = false;
  double lastFlood = 0;
  // The eight seconds run from before the first second of flooding, which leaves the player about
  // seven to get in while the flood is renewed every half second.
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

// The rooms are one, whichever network thread a player's address comes in by.
TEST(RelayServer, PlayersOnEveryThreadMeetInOneRoom) {
  RelayServer relay({.address = "127.0.0.1", .port = 0, .threads = 4, .relay = {.userLimit = 16}});
  std::vector<std::unique_ptr<Machine>> players;
  for (int i = 0; i < 8; ++i) players.push_back(std::make_unique<Machine>(20 + i, relay.Port()));
  Machine latecomer(40, relay.Port());
  const auto start = SteadyClock::now();
  // One deadline of ten seconds, counted from `start`, covers all the waits of this test together.
  const auto runUntil = [&](const std::function<bool()>& condition) {
    while (!condition() && SecondsSince(start) < 10) {
      relay.Serve(0.002);
      for (const auto& player : players) player->Poll();
      latecomer.Poll();
    }
    return condition();
  };

  players[0]->Send(HelloFrom("0"));
  players[0]->Send(Wire::Create{"13579", "", {.maxMembers = 8}});
  // The room must exist before the others ask for it: they may come in by other threads, where a
  // Join could overtake the Create.
  ASSERT_TRUE(runUntil([&] { return players[0]->Count<Wire::Joined>() == 1; }));
  for (int i = 1; i < 8; ++i) {
    players[i]->Send(HelloFrom(std::to_string(i)));
    players[i]->Send(Wire::Join{"13579"});
  }
  latecomer.Send(HelloFrom("late"));
  latecomer.Send(Wire::Create{"13579"});
  const auto everyoneIn = [&] {
    return std::ranges::all_of(
        players, [](const std::unique_ptr<Machine>& p) { return p->Count<Wire::Joined>() > 0; });
  };
  ASSERT_TRUE(runUntil([&] { return everyoneIn() && latecomer.Count<Wire::Refusal>() == 1; }));
  const std::vector<int> byThread = relay.ConnectionsByThread();
  // The addresses decide the thread, so an even spread over the four cannot be expected; three in
  // use is enough to show that the room spans threads.
  EXPECT_GE(std::ranges::count_if(byThread, [](int count) { return count > 0; }), 3);
  // Eight players and the latecomer, who was refused the room but keeps the connection.
  EXPECT_EQ(std::accumulate(byThread.begin(), byThread.end(), 0), 9);
  // The name is taken, though it was taken on another thread.
  EXPECT_EQ(latecomer.Count<Wire::Refusal>(
                [](const Wire::Notice&, const Wire::Refusal& r) { return r.code == 1; }),
            1);

  // Each hears all the others join, and the last one's bear.
  const auto own = std::ranges::find_if(players[7]->heard, [](const Wire::Notice& notice) {
    return std::holds_alternative<Wire::Joined>(notice.body);
  });
  const int lastBear = ViewIds::FirstOfCreator(std::get<Wire::Joined>(own->body).actor);
  players[7]->Send(Wire::Stream{lastBear, 0, 0, {1}});
  ASSERT_TRUE(runUntil([&] {
    return std::ranges::all_of(
        players.begin(), players.end() - 1,
        [](const std::unique_ptr<Machine>& p) { return p->Count<Wire::Stream>() == 1; });
  }));
  // The creator was there first and so hears of all seven others.
  EXPECT_EQ(players[0]->Count<Wire::Member>(), 7);
}

// All the connections from one address come in by one thread, so its limit holds.
TEST(RelayServer, OneAddressHasOneLimitOnEveryThread) {
  RelayServer relay({.address = "127.0.0.1",
                     .port = 0,
                     .connectionsPerAddress = 3,
                     .threads = 4,
                     .relay = {.userLimit = 16}});
  std::vector<std::unique_ptr<Machine>> ports;  // each from a port of its own
  for (int i = 0; i < 8; ++i) ports.push_back(std::make_unique<Machine>(50, relay.Port()));
  for (const auto& machine : ports) machine->Send(HelloFrom("same"));
  const auto start = SteadyClock::now();
  // Runs for the full second instead of stopping at three welcomes, so that a fourth would have
  // time to show up.
  while (SecondsSince(start) < 1) {
    relay.Serve(0.002);
    for (const auto& machine : ports) machine->Poll();
  }
  const auto welcomed = std::ranges::count_if(
      ports, [](const std::unique_ptr<Machine>& m) { return m->Count<Wire::Welcome>() == 1; });
  EXPECT_EQ(welcomed, 3);
  const std::vector<int> byThread = relay.ConnectionsByThread();
  // Three of the four threads have no connection, so the whole address landed on one.
  EXPECT_EQ(std::ranges::count(byThread, 0), 3);
}

// One user more than two threads can hold is refused when the server is built, as is a negative
// number of threads.
TEST(RelayServer, MoreUsersThanItsThreadsHoldAreRefused) {
  EXPECT_THROW(
      RelayServer(
          {.port = 0, .threads = 2, .relay = {.userLimit = 2 * RelayServer::USERS_PER_THREAD + 1}}),
      std::invalid_argument);
  EXPECT_THROW(RelayServer({.port = 0, .threads = -1}), std::invalid_argument);
}

// Two players stream their bears through the relay while a stranger guesses codes, another floods
// it with handshakes, and a third, who got into the party, tries all that a member must not do.
TEST(RelayServer, AnHonestPartyLosesNothingToEveryAttackAtOnce) {
  RelayServer relay({.address = "127.0.0.1", .port = 0, .threads = 4, .relay = {.userLimit = 16}});
  Machine host(10, relay.Port()), guest(11, relay.Port());
  Machine mallory(12, relay.Port()), guesser(13, relay.Port());
  const std::array machines = {&host, &guest, &mallory, &guesser};
  const auto start = SteadyClock::now();
  const auto runUntil = [&](const std::function<bool()>& condition) {
    // Here each call gets ten seconds of its own, since this test waits many times over.
    const double deadline = SecondsSince(start) + 10;
    while (!condition() && SecondsSince(start) < deadline) {
      relay.Serve(0.002);
      for (Machine* machine : machines) machine->Poll();
    }
    return condition();
  };
  const auto hasJoined = [](const Machine& machine) { return machine.Count<Wire::Joined>() == 1; };

  // The keys that only the master may write include Level and HostSave, which the host writes and
  // Mallory then tries to overwrite.
  const RoomOptions party{.memberTimeToLive = 30'000,
                          .masterOnlyKeys = {"PlayerListData", "HostSave", "Level"}};
  host.Send(HelloFrom("host"));
  host.Send(Wire::Create{"24680", "", party});
  ASSERT_TRUE(runUntil([&] { return hasJoined(host); }));
  // One after the other, since they may come in by different threads: the guest is actor 2.
  guesser.Send(HelloFrom("guesser"));
  for (Machine* member : {&guest, &mallory}) {
    member->Send(HelloFrom(member == &guest ? "guest" : "mallory"));
    member->Send(Wire::Join{"24680"});
    ASSERT_TRUE(runUntil([&] { return hasJoined(*member); }));
  }
  const int hostsBear = ViewIds::FirstOfCreator(1), guestsBear = ViewIds::FirstOfCreator(2);
  host.Send(Wire::Creation{hostsBear});
  guest.Send(Wire::Creation{guestsBear});
  host.Send(Wire::RoomWrite{{{"Level", "hub;0;1;0;1"}, {"HostSave", "{}"}}});

  HalfOpenFlood flood(34, relay.Port(), 100);
  constexpr int ROUNDS = 30;
  int guess = 10'000;
  for (int round = 0; round < ROUNDS; ++round) {
    if (round % 5 == 0) flood.Resend();
    // The value sent is the round's number, which lets the end of the test check both the count
    // and the order.
    host.Send(Wire::Stream{hostsBear, 0, 0, {round}});
    guest.Send(Wire::Stream{guestsBear, 0, 0, {round}});
    for (const int bear : {hostsBear, guestsBear}) {
      // Actor 3 is Mallory, who asks for the bear itself and then tries to move and destroy it
      // without owning it.
      mallory.Send(Wire::Transfer{bear, 3});
      mallory.Send(Wire::Stream{bear, 0, 0, {-1}});
      mallory.Send(Wire::Destruction{bear});
    }
    mallory.Send(Wire::RoomWrite{{{"Level", "hub;0;0;0;2147483647"}}});
    mallory.Send(Wire::RoomWrite{{{"HostSave", std::string(20'000, 'x')}}});
    mallory.Send(Wire::MemberWrite{1, {{"Ready", false}}});
    mallory.Send(Wire::Removal{1});
    mallory.Send(Wire::Opening{false});
    // The next guess goes out only when the earlier ones are all refused: at first 0 refusals
    // equal 0 guesses, and after 10000 is refused, 1 equals 1. Thirty rounds reach 10029 at most,
    // far from the party's 24680.
    if (guesser.Count<Wire::Refusal>() == guess - 10'000)
      guesser.Send(Wire::Join{std::to_string(guess++)});
    const double next = SecondsSince(start) + 0.1;
    // The condition is only the clock, so this paces the rounds at a tenth of a second while the
    // relay and the machines go on being served.
    runUntil([&] { return SecondsSince(start) >= next; });
  }

  // Every stream of the other's bear arrives, in order, and nothing of Mallory's reaches them.
  for (auto [me, other] : {std::pair(&host, 2), std::pair(&guest, 1)}) {
    Machine& player = *me;
    std::vector<int> rounds;
    ASSERT_TRUE(runUntil([&] {
      // `heard` keeps everything, so the list is built afresh on each try; otherwise the same
      // rounds would be counted again.
      rounds.clear();
      for (const Wire::Notice& notice : player.heard) {
        const auto* stream = std::get_if<Wire::Stream>(&notice.body);
        if (stream && notice.sender == other) rounds.push_back(*stream->values[0].As<int>());
      }
      return rounds.size() == ROUNDS;
    })) << rounds.size();
    EXPECT_TRUE(std::ranges::is_sorted(rounds));
    EXPECT_FALSE(player.isLost);
    const auto fromMallory = [](const Wire::Notice& notice, const auto&) {
      return notice.sender == 3;
    };
    EXPECT_EQ(player.Count<Wire::Stream>(fromMallory) + player.Count<Wire::Transfer>(fromMallory) +
                  player.Count<Wire::Destruction>(fromMallory) +
                  player.Count<Wire::RoomWrite>(fromMallory) +
                  player.Count<Wire::MemberWrite>(fromMallory) +
                  player.Count<Wire::Opening>(fromMallory),
              0);
    // Left is what a removed member hears, so none here means that Mallory's Removal took nobody
    // out.
    EXPECT_EQ(player.Count<Wire::Left>(), 0);
  }
  EXPECT_EQ(guesser.Count<Wire::Joined>(), 0);
  EXPECT_GT(guesser.Count<Wire::Refusal>(), 0);
}

}  // namespace
}  // namespace Qel
