/*
 * Plays small networked parties and checks, player by player, what each script heard and which
 * state it ended with. A script runs once for each player and branches on its index, so the lines
 * of one lambda describe several machines acting side by side. Actor numbers are one higher than
 * indices: index 0 is actor 1 and begins as master. Reading Heard also empties it, so a check
 * covers what has arrived since the previous reading, and waits between act and check give
 * messages time to travel.
 */
#include <gtest/gtest-spi.h>

#include "engine/base/Log.h"
#include "engine/content/Scenes.h"
#include "engine/net/NetTest.h"
#include "support/Party.h"

namespace Qel {
namespace {

class OnlineTest : public NetTest {
 protected:
  /// The script begins with everyone in one room.
  static void Play(int players, const std::function<void(PartyPlayer&)>& script,
                   PartyOptions options = {}) {
    Party(options).Play(players, [&](PartyPlayer& me) {
      me.Gather();
      Heard();
      script(me);
    });
  }

  // The texts stand in index order, and at() throws if a player has none, so a script for three
  // players needs three.
  static std::string ByPlayer(const PartyPlayer& me, std::vector<std::string> texts) {
    return texts.at(me.Index());
  }
};

TEST_F(OnlineTest, CallsPropertiesAndObjectsArriveInOneOrder) {
  Play(3, [](PartyPlayer& me) {
    if (me.Index() == 1) {
      Net::CurrentRoom()->SetProperties({{"Level", "hub"}});
      // Setting a room property changes nothing locally until it comes back from the room.
      EXPECT_TRUE(Net::CurrentRoom()->GetProperties().empty());
      Bell& made = MakeBell(7).Require<Bell>();
      At<Bell>("hidden").Rpc(RpcTarget::All, &Bell::RpcPoint, &made);
      made.Rpc(*Net::Master(), &Bell::RpcRing, 2, Mood::Calm);
    }
    me.Settle();
    // The maker runs its own creation and call at once, so the property it set first reaches it
    // last. The others get all three in the order sent, and the ring reaches the master alone.
    EXPECT_EQ(Heard(),
              ByPlayer(me, {"room Level; made with 7 for 2; points at made; made rang 2 Calm by 2",
                            "made with 7 for 2; points at made; room Level",
                            "room Level; made with 7 for 2; points at made"}));
    EXPECT_TRUE(Near(At("made").Position(), {1, 2, 3}));

    // This player neither made the bell nor leads the room, so its request leaves the bell
    // standing. The master's request further down does remove it.
    if (me.Index() == 2) Net::Destroy(At("made"));
    me.Settle();
    EXPECT_TRUE(FindObject("made"));
    me.Meet();
    if (me.Index() == 0) Net::Destroy(At("made"));
    me.Settle();
    EXPECT_FALSE(FindObject("made"));
  });
}

TEST_F(OnlineTest, TheControllerStreamsTenTimesASecondOnTheSharedClock) {
  Play(2,
       [](PartyPlayer& me) {
         Time::SetScale(0);
         const int64_t sentWhileStill = Net::BytesSent();
         me.Wait(2);
         EXPECT_LE(Net::BytesSent() - sentWhileStill, 10);  // two pings

         TheBell().isSwinging = true;
         me.Wait(2);
         // Ten beats a second for two seconds make 20 at the controller. The other player is about
         // 210 ms behind, two delays of 100 ms and a little more, so two beats are still on their
         // way.
         EXPECT_NEAR(TheBell().swing, me.Index() == 0 ? 20 : 18, 1);
         EXPECT_NEAR(Net::RoundTripTime(), 210, 15);
         EXPECT_NEAR(TheBell().age, me.Index() == 0 ? 0 : 210, 20);

         // Both take it over at once, and end up agreeing.
         TheBell().View().TransferOwnership(Net::LocalMember());
         // Ownership is taken on locally before the room has answered, so for a moment both
         // players hold the bell as theirs.
         EXPECT_TRUE(TheBell().View().IsMine());
         me.Wait(1);
         EXPECT_EQ(TheBell().View().OwnerActorNumber(), 2);
         EXPECT_GT(TheBell().age, 0);
       },
       {.delay = 0.1});
}

// Each beat comes in the very frame in which it is due, whatever the rounding of the frame times:
// half an interval after the first in a room, as after any stall, and then every six sixtieths.
TEST_F(OnlineTest, StreamsInTheFrameThatEachBeatIsDue) {
  Party().Play(2, [](PartyPlayer& me) {
    // Set before Gather, so that the bell already has something to stream when the room begins.
    TheBell().isSwinging = true;
    me.Gather();
    me.Wait(2);
    const std::vector<int64_t>& beats = TheBell().beats;
    if (me.Index() == 1) {
      EXPECT_TRUE(beats.empty());
      return;
    }
    // Must stop the script on failure, since the next line reads the first two beats.
    ASSERT_GE(beats.size(), 20u);
    EXPECT_EQ(beats[1] - beats[0], 3);
    for (size_t i = 2; i < beats.size(); ++i) EXPECT_EQ(beats[i] - beats[i - 1], 6) << i;
  });
}

TEST_F(OnlineTest, ADroppedMasterHandsOverAndRejoinsToTheRoomAsItStands) {
  Play(2, [](PartyPlayer& me) {
    if (me.Index() == 0) {
      Net::LocalMember().SetProperties({{"Outfit", "red"}});
      MakeBell(1);
      Destroy(MakeBell(2));  // as with its scene: not replayed
    } else {
      TheBell().View().TransferOwnership(Net::LocalMember());
    }
    me.Wait(1);
    Heard();
    if (me.Index() == 0) me.Drop();
    me.Settle();
    EXPECT_EQ(Heard(), ByPlayer(me, {"left; disconnected ServerTimeout", "2 leads; 1 inactive"}));
    if (me.Index() == 1) {
      // Control of an absent member's object passes to the new master.
      EXPECT_TRUE(At<NetView>("made").IsMine());
      // Closed before the other returns: a kept seat can be taken up again even in a closed room.
      Net::CurrentRoom()->SetOpen(false);
    }

    me.Settle();
    if (me.Index() == 0) Net::ReconnectAndRejoin();
    me.Wait(1);
    // The bell that still stands is made again for the returning player, and the destroyed one is
    // not. Leadership stays with actor 2.
    EXPECT_EQ(Heard(), ByPlayer(me, {"joined as 1; made with 1 for 1", "1 entered"}));
    EXPECT_EQ(Net::Master()->ActorNumber(), 2);
    EXPECT_EQ(Net::CurrentRoom()->FindMember(1)->GetProperties().Get<std::string>("Outfit"), "red");
    EXPECT_EQ(TheBell().View().OwnerActorNumber(), 2);
    EXPECT_FALSE(Net::CurrentRoom()->IsOpen());
  });
}

TEST_F(OnlineTest, ASilentMemberTurnsUnreachableThenInactiveThenGone) {
  Play(2, [](PartyPlayer& me) {
    const Ref<RoomMember> first = Net::CurrentRoom()->FindMember(1);
    TheBell().isSwinging = true;
    me.Wait(2);
    if (me.Index() == 0) me.SetSilent(true);
    me.Wait(0.5f);
    EXPECT_TRUE(first->IsReachable());
    me.Wait(0.5f);
    // The silent player still counts itself as reachable; the other gives it up between half a
    // second and a second.
    EXPECT_EQ(first->IsReachable(), me.Index() == 0);
    me.Wait(10);
    EXPECT_EQ(Heard(), ByPlayer(me, {"left; disconnected ClientTimeout", "2 leads; 1 inactive"}));
    me.Wait(30);
    EXPECT_EQ(Heard(), ByPlayer(me, {"", "1 gone"}));
    // The reference turns null where the member was removed, while the player that left keeps its
    // own.
    EXPECT_EQ(first != nullptr, me.Index() == 0);
  });
}

TEST_F(OnlineTest, APauseKeepsEverythingForTheNextScene) {
  const std::string scene = Scenes::Names().back();
  Provide("scenes/" + scene + ".yaml", R"(
- {name: ballast, NetView: {}, repeat: {count: 2000, step: [1, 0, 0]}}
- {name: new, NetView: {}, Bell: {}}
)");
  Play(2, [&](PartyPlayer& me) {
    Net::SetDispatchPaused(me.Index() == 1);
    if (me.Index() == 0) {
      Scenes::Load(scene);
      me.Wait(0.1f);
      At<Bell>("new").Rpc(RpcTarget::Others, &Bell::RpcRing, 1, Mood::Calm);
    }
    me.Wait(15);
    // Loading has only begun when dispatch resumes, so the waiting ring has to be held until the
    // scene with its target is there.
    if (me.Index() == 1) Scenes::LoadAsync(scene);
    Net::SetDispatchPaused(false);
    me.Wait(1);
    EXPECT_EQ(Heard(), ByPlayer(me, {"", "new rang 1 Calm by 1"}));
  });
}

TEST_F(OnlineTest, LeavingAndDisconnectingReportInOrder) {
  Play(3, [](PartyPlayer& me) {
    if (me.Index() == 1) Net::LeaveRoom(Seat::GiveUp);
    me.Settle();
    if (me.Index() == 2) {
      Net::Disconnect();
      // A second request adds no second report, and offline mode is refused while the first is
      // under way.
      Net::Disconnect();
      EXPECT_FALSE(Net::StartOfflineMode());
    }
    me.Settle();
    EXPECT_EQ(Heard(), ByPlayer(me, {"2 gone; 3 inactive", "left; master server",
                                     "2 gone; left; disconnected OwnRequest"}));
    if (me.Index() == 1) {
      // The seat that was given up is not asked back.
      Net::Disconnect();
      me.Wait(0.5f);
      EXPECT_FALSE(Net::ReconnectAndRejoin());
      me.Wait(0.5f);
      EXPECT_EQ(Heard(), "disconnected OwnRequest");
      EXPECT_FALSE(Net::IsInRoom());
    }
    if (me.Index() != 2) return;
    Net::Connect("sa");
    me.Wait(0.5f);
    Net::JoinRoom("party");
    me.Wait(0.5f);
    EXPECT_EQ(Net::Region(), "sa");
    EXPECT_EQ(Heard(), "master server; refused 32758");
  });
}

TEST_F(OnlineTest, AFailureInAnyPlayerFailsThePartyWithItsMessage) {
  // The last mishap ends its whole process, so the party can report it only if that player runs in
  // a process of its own.
  const std::pair<std::string, std::function<void()>> mishaps[] = {
      {"not so", [] { FAIL() << "not so"; }},
      {"logged", [] { Log::Error("logged"); }},
      {"thrown", [] { throw std::runtime_error("thrown"); }},
      {"exit code 3", [] { _exit(3); }}};
  for (const auto& [message, mishap] : mishaps) {
    EXPECT_NONFATAL_FAILURE(Party().Play(2,
                                         [&, &act = mishap](PartyPlayer& me) {
                                           if (me.Index() == 1) act();
                                         }),
                            message);
  }
}

}  // namespace
}  // namespace Qel
