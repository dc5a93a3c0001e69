/*
 * Feeds the client notices that are wrong, too many or damaged, and checks that they cost it at
 * most the one call or the connection. Tell encodes a notice and queues it in a static script, and
 * the client's link hands over the whole script when it is next asked for news, which the tests
 * bring about with Frames. Enter comes first: it connects and queues the welcome and the joining
 * of a room with three members.
 */
#include "engine/base/Log.h"
#include "engine/net/NetClient.h"
#include "engine/net/NetTest.h"
#include "support/Mutation.h"

namespace Qel {
namespace {

/// Tells the client whatever the test puts in `script`.
class ScriptedNetwork : public Network {
 public:
  // Static, because the client opens and owns its link, and a test has no other way to reach it.
  static inline std::vector<Bytes> script;

  std::unique_ptr<Link> Open(const std::string&) override { return std::make_unique<Line>(); }
  void Poll(double) override {}

 private:
  struct Line : Link {
    void Send(Bytes) override {}
    // The script is emptied as it is handed over, so each message arrives once.
    News TakeNews() override { return {std::exchange(script, {})}; }
  };
};

class HostileRelayTest : public NetTest {
 protected:
  HostileRelayTest() {
    Log::SetPrintedLevel(Log::Level::Error);
    NetClient::Get().UseNetwork(std::make_unique<ScriptedNetwork>());
  }

  static void Tell(const Wire::NoticeBody& body, int sender = 2) {
    ScriptedNetwork::script.push_back(Wire::Encode(Wire::Notice{sender, body}));
  }
  void Enter() {
    Net::Connect();
    Tell(Wire::Welcome{"eu"});
    Tell(joined);
    Frames();
  }

  const Wire::Joined joined{.room = "den", .actor = 1, .master = 2, .members = {{1}, {2}, {3}}};
  const int bell = TheBell().View().Id();
};

TEST_F(HostileRelayTest, ABadCallCostsOnlyThatCall) {
  Enter();
  Heard();
  Tell(Wire::Call{.viewId = 1234, .name = "RpcRing"});
  Tell(Wire::Call{.viewId = bell, .name = "Undeclared"});
  Tell(Wire::Call{.viewId = bell, .name = "RpcRing", .arguments = {1, 0}});
  Tell(Wire::Call{.viewId = bell, .name = "RpcPoint", .arguments = {CustomValue{7, {1}}}});
  Tell(Wire::Stream{.viewId = bell, .values = {"text"}});
  Tell(Wire::Creation{.viewId = ViewIds::FirstOfCreator(2), .templateKey = "../game"});
  // The six notices before this one each have a fault, and only this one may be heard. Its count
  // is a uint8_t; the same numbers sent as plain ints were among the faulty ones.
  Tell(Wire::Call{.viewId = bell, .name = "RpcRing", .arguments = {uint8_t{1}, 0}});
  Frames();
  EXPECT_EQ(Heard(), "bell rang 1 Calm by 2");
  EXPECT_TRUE(WasLogged("no remote call Undeclared") && WasLogged("wrong arguments"));

  // Sender 9 is not among the members 1, 2 and 3, and that costs the connection, not just the
  // call.
  Tell(Wire::Call{.viewId = bell, .name = "RpcRing"}, 9);
  Frames();
  EXPECT_EQ(Heard(), "left; disconnected Other");
}

TEST_F(HostileRelayTest, WhatWaitsDuringAPauseIsBounded) {
  Enter();
  Net::SetDispatchPaused(true);
  // Together these calls hold 60 * 400,000 bytes, or 24 MB, which is more than the client keeps
  // waiting.
  for (int i = 0; i < 60; ++i) Tell(Wire::Call{.arguments = {Bytes(400'000)}});
  Frames();
  Net::SetDispatchPaused(false);
  Frames();
  EXPECT_TRUE(Heard().ends_with("disconnected Other"));
}

TEST_F(HostileRelayTest, MutatedMessagesCostNoMoreThanTheConnection) {
  using namespace Wire;
  const NetValues values = AssortedValues();
  const Properties changes = {{"key", values}};
  const int made = ViewIds::FirstOfCreator(2);
  const std::vector<NoticeBody> samples = {
      Welcome{"eu"},
      Dismissal{},
      Pong{},
      Refusal{},
      joined,
      Left{},
      Member{4, "dan", "id", false, changes},
      MemberLeft{2, false, 1},
      Opening{},
      RoomWrite{changes},
      MemberWrite{3, changes},
      Creation{.viewId = made, .viewCount = 2, .templateKey = "bell", .data = values},
      Destruction{made},
      Transfer{bell, 3},
      Call{bell, 0, "RpcRing", 0, {uint8_t{1}, 1}},
      Call{made, 0, "RpcPoint", 0, {values.back()}},
      Stream{bell, 0, 0, {5}}};

  // A fixed seed repeats the same mutations, so a failure can be reproduced.
  std::mt19937 chance(1);
  for (int i = 0; i < 100'000; ++i) {
    if (!Net::IsInRoom()) {
      // An earlier message may have ended the room or the connection; disconnecting first gives
      // Enter a known state to start from.
      Net::Disconnect();
      Enter();
      ASSERT_TRUE(Net::IsInRoom());
    }
    const Notice notice{2, samples[chance() % samples.size()]};
    ScriptedNetwork::script = {Mutated(Encode(notice), chance)};
    Frames();
    if (Net::IsInRoom()) {
      // Whatever a message changed, the room must still list the local member and have a living
      // master.
      ASSERT_EQ(Net::CurrentRoom()->FindMember(Net::LocalMember().ActorNumber()),
                &Net::LocalMember());
      ASSERT_TRUE(Net::Master()->IsAlive());
    }
    heard.clear();
  }
}

}  // namespace
}  // namespace Qel
