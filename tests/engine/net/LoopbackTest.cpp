// Real sockets. The game's clock stands still here, so a slow machine cannot cause a time-out.

#include "engine/net/NetClient.h"
#include "engine/net/NetTest.h"
#include "engine/platform/WallClock.h"
#include "rooms/RelayServer.h"

namespace Qel {
namespace {

// A base class of its own, listed before NetTest, so that the relay already runs when the
// constructor of NetTest needs its address.
struct WithRelay {
  std::string Address() const { return fmt::format("127.0.0.1:{}", server->Port()); }

  // Port 0 lets the system choose a free port, which Port then tells. The optional lets a test
  // shut the relay down in the middle.
  std::optional<RelayServer> server{RelayServerOptions{.address = "127.0.0.1", .port = 0}};
};

class LoopbackTest : protected WithRelay, public NetTest {
 protected:
  LoopbackTest() : NetTest({.relayAddress = Address()}) {}

  void PumpUntil(const std::function<bool()>& condition) {
    for (const double deadline = WallClock::Monotonic() + 60; !condition();) {
      // A failed assertion leaves only this function, so the caller still goes on to its own
      // checks.
      ASSERT_LT(WallClock::Monotonic(), deadline);
      if (server) server->Serve(0.001);
      otherMachine->Poll(0);
      app.RunFrame(0);
    }
  }

  void Await(const std::string& expected) {
    // Waits for the length and not for the text, so a wrong message fails the comparison below at
    // once instead of running into the deadline.
    PumpUntil([&] { return Join(heard, "; ").size() >= expected.size(); });
    EXPECT_EQ(Heard(), expected);
  }

  const std::unique_ptr<Network> otherMachine = MakeUdpNetwork();
};

TEST_F(LoopbackTest, CreateJoinSwitchRejoinAndLoseTheRelay) {
  Net::Connect();
  Await("master server");
  EXPECT_EQ(Net::Region(), "eu");
  Net::CreateRoom("den", {.memberTimeToLive = 300'000});
  Await("joined as 1");

  const std::unique_ptr<Link> guest = otherMachine->Open(Address());
  guest->Send(Wire::Encode(Wire::Hello{.applicationId = "quelmoor", .regions = {"eu"}}));
  guest->Send(Wire::Encode(Wire::Join{"den"}));
  Await("2 entered");

  // Many datagrams long, and sent just before hanging up.
  const Bytes save(30'000, 7);
  Net::CurrentRoom()->SetProperties({{"HostSave", save}});
  Net::Disconnect();
  Await("left; disconnected OwnRequest");
  const auto hasHandedOver = [&] {
    return std::ranges::any_of(guest->TakeNews().messages, [](const Bytes& message) {
      return std::holds_alternative<Wire::MemberLeft>(Wire::DecodeNotice(message).body);
    });
  };
  // The guest must have heard of the departure before the rejoin, so that the relay has already
  // dealt with it and member 2 leads.
  PumpUntil(hasHandedOver);

  Net::ReconnectAndRejoin();
  Await("joined as 1");
  EXPECT_EQ(Net::Master()->ActorNumber(), 2);
  EXPECT_EQ(Net::CurrentRoom()->GetProperties().Get<Bytes>("HostSave"), save);

  server.reset();
  Await("left; disconnected ServerTimeout");
  Net::ReconnectAndRejoin();
  // PumpUntil runs frames of no length, so the time-out can only come once Wait lets the game's
  // clock move.
  Wait(11);
  EXPECT_EQ(Heard(), "disconnected ClientTimeout");
}

TEST_F(LoopbackTest, AnAddressThatLeadsNowhereIsReported) {
  const std::unique_ptr<Link> link = otherMachine->Open("relay:none");
  std::optional<DisconnectCause> loss;
  // The loss is stored as it is found, since news that was taken may not come a second time.
  PumpUntil([&] { return (loss = link->TakeNews().loss).has_value(); });
  EXPECT_EQ(loss, DisconnectCause::NameResolution);
}

}  // namespace
}  // namespace Qel
