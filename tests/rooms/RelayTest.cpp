/*
 * Tests the relay's rules without sockets, on a virtual relay whose clock is the fixture's `now`.
 * A Client sends a request, lets the relay advance to that time and gets back what it heard as one
 * line of text, so a whole exchange is checked by comparing strings. Host, Guest, Greeted and
 * Stranger make clients at different stages, from the creator of a room down to a connection that
 * has not said Hello. The tests cover seats and their refusals, members' rights, malformed input,
 * traffic limits, code guessing and a long run of damaged messages beside a quiet room.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/base/Strings.h"
#include "support/LogWatch.h"
#include "support/Mutation.h"
#include "support/VirtualRelay.h"

namespace Qel {
namespace {

using namespace Wire;

std::string Spell(const Refusal& refusal) { return "refused " + std::to_string(refusal.code); }
std::string Spell(const Dismissal& dismissal) { return dismissal.reason; }
std::string Spell(const Joined& joined) { return "joined as " + std::to_string(joined.actor); }
// The other notices are spelled by the last part of their type's name, so Qel::Wire::Left becomes
// "Left". The plain overloads above win over this template for their own types.
std::string Spell(const auto& body) { return Split(TypeName(typeid(body)), ':').back(); }

class RelayTest : public testing::Test {
 protected:
  explicit RelayTest(RelayOptions options = {}) : relay(0, std::move(options)) {}

  struct Client {
    /// What it has been told since the last time.
    std::string Heard() {
      // Once the connection is lost the link is gone, and a client simply hears nothing more.
      if (!link) return "";
      test->relay.Advance(test->now);
      std::vector<std::string> words;
      const Link::News news = link->TakeNews();
      for (const Bytes& message : news.messages) {
        const NoticeBody body = DecodeNotice(message).body;
        // Pongs are left out, so pinging to stay connected does not change the text that a test
        // compares.
        if (std::holds_alternative<Pong>(body)) continue;
        words.push_back(std::visit([](const auto& content) { return Spell(content); }, body));
      }
      // Put after the messages, so a dismissal reads as its reason and then "closed". Resetting
      // the link makes later calls return an empty string.
      if (news.loss) {
        words.push_back("closed");
        link.reset();
      }
      return Qel::Join(words, "; ");
    }
    std::string Ask(const Request& request) { return AskRaw(Encode(request)); }
    std::string AskRaw(Bytes message) {
      // Needs an open link: unlike Heard, this does not check for one that was lost.
      link->Send(std::move(message));
      return Heard();
    }

    RelayTest* test;
    std::unique_ptr<Link> link;
  };

  static Hello HelloFrom(const std::string& user) {
    return {
        .applicationId = "quelmoor", .regions = {"eu"}, .userId = user, .seatKey = "key " + user};
  }
  Client Stranger(int machine = 0) { return {this, relay.Open(machine)}; }
  Client Greeted(const std::string& user, int machine = 0) {
    Client client = Stranger(machine);
    client.Ask(HelloFrom(user));
    return client;
  }
  Client Host(const std::string& user, const std::string& room, const RoomOptions& options = {}) {
    Client client = Greeted(user);
    // The creator of a room is actor 1, which the tests use to work out view ids.
    EXPECT_EQ(client.Ask(Create{room, "", options}), "joined as 1");
    return client;
  }
  Client Guest(const std::string& user, const std::string& room) {
    Client client = Greeted(user);
    EXPECT_TRUE(client.Ask(Wire::Join{room}).starts_with("joined"));
    return client;
  }

  VirtualRelay relay;
  // Seconds since the start. It stands still unless a test moves it, so requests asked one after
  // another happen at the same moment.
  double now = 0;
};

TEST_F(RelayTest, SeatsAreHeldRefusedAndTakenBack) {
  Client ann = Host("ann", "den", {.maxMembers = 2, .memberTimeToLive = 5000});
  Client bob = Guest("bob", "den");
  Client cat = Greeted("cat");
  // The refusals here are 1 for a name in use, 5 for a room of 1000 members and 32758 for a room
  // that does not exist.
  EXPECT_EQ(cat.Ask(Create{"den"}), "refused 1");
  EXPECT_EQ(cat.Ask(Create{"hall", "", {.maxMembers = 1000}}), "refused 5");
  EXPECT_EQ(cat.Ask(Wire::Join{"hall"}), "refused 32758");

  EXPECT_EQ(bob.Ask(Leave{}), "Left");
  // Bob has left, but his seat is held for five seconds and still counts towards the two, so there
  // is no place for Cat.
  EXPECT_EQ(cat.Ask(Wire::Join{"den"}), "refused 2");
  ann.Ask(Opening{false});
  EXPECT_EQ(cat.Ask(Wire::Join{"den"}), "refused 32764");
  // Bob has a held seat and did not ask to rejoin, which is refused with another code than Cat's
  // for the closed room.
  EXPECT_EQ(bob.Ask(Wire::Join{"den"}), "refused 32749");

  Client impostor = Stranger();
  Hello claim = HelloFrom("bob");
  // The right user name with the wrong key does not open the held seat. Bob himself gets it back
  // as actor 2, even though the room is closed to newcomers.
  claim.seatKey = "guess";
  impostor.Ask(claim);
  EXPECT_EQ(impostor.Ask(Wire::Join{"den", "", true}), "refused 4");
  EXPECT_EQ(bob.Ask(Wire::Join{"den", "", true}), "joined as 2");

  Client bobAgain = Greeted("bob");
  // The same user and key on a second connection take over a seat that is still in use, and the
  // first connection is told so and closed.
  EXPECT_EQ(bobAgain.Ask(Wire::Join{"den", "", true}), "joined as 2");
  EXPECT_EQ(bob.Heard(), "rejoined from elsewhere; closed");

  ann.Ask(Removal{2});
  ann.Ask(Opening{true});
  // The Left comes from the removal. The seat was given up with it, so Bob enters as a new member,
  // and his old number 2 is not used again.
  EXPECT_EQ(bobAgain.Ask(Wire::Join{"den"}), "Left; joined as 3");

  bobAgain.Ask(Leave{});
  ann.Ask(Leave{});
  // Seats held for members who left do not keep a room alive once nobody is connected to it.
  EXPECT_EQ(relay.Logic().RoomCount(), 0);
  // Neither the users' names nor the rooms' may appear in the log.
  EXPECT_FALSE(WasLogged("bob") || WasLogged(" den"));
}

TEST_F(RelayTest, WhatIsNotAMembersToChangeStaysAsItIs) {
  Client ann = Host("ann", "den", {.masterOnlyKeys = {"Blacklist"}});
  const int annsObject = ViewIds::FirstOfCreator(1);
  ann.Ask(Creation{annsObject});
  Client bob = Guest("bob", "den");
  ann.Heard();

  // None of these may be answered or passed on. The first mixes a free key with a reserved one and
  // is dropped whole; the third is Bob's own entry, but 10,000 bytes long.
  const Request overreaches[] = {RoomWrite{{{"Vote", 1}, {"Blacklist", 1}}},
                                 MemberWrite{1, {{"Ready", true}}},
                                 MemberWrite{2, {{"Outfit", Bytes(10'000)}}},
                                 Opening{false},
                                 Removal{1},
                                 Destruction{annsObject},
                                 Transfer{annsObject, 2},
                                 Stream{annsObject},
                                 Stream{ViewIds::FIRST_OF_SCENES}};
  for (const Request& request : overreaches) {
    EXPECT_EQ(bob.Ask(request) + ann.Heard(), "") << request.index();
  }

  ann.Ask(MemberWrite{2, {{"Ready", false}}});
  ann.Ask(Transfer{annsObject, 2});
  ann.Ask(Stream{annsObject});  // written as she handed it over
  ann.Ask(Stream{annsObject});
  // Of Ann's two streams after the handover just one reaches Bob. He now owns the object, so his
  // Destruction goes through to her.
  EXPECT_EQ(bob.Ask(Destruction{annsObject}), "MemberWrite; Transfer; Stream");
  EXPECT_EQ(ann.Heard(), "Destruction");

  // The scene's objects go to whoever takes them, and the master may take anything.
  const int bobsObject = ViewIds::FirstOfCreator(2);
  bob.Ask(Creation{bobsObject});
  // The one who asks for a transfer hears of it too, so Ann gets Bob's Creation and then her own
  // Transfer.
  EXPECT_EQ(ann.Ask(Transfer{bobsObject, 1}), "Creation; Transfer");
  EXPECT_EQ(bob.Ask(Transfer{ViewIds::FIRST_OF_SCENES, 2}), "Transfer; Transfer");
  EXPECT_EQ(ann.Heard(), "Transfer");
  // Being the object's creator gives Bob no right to take it back from the master who now owns it.
  EXPECT_EQ(bob.Ask(Transfer{bobsObject, 2}) + ann.Heard(), "");
}

TEST_F(RelayTest, BadInputEndsThatConnectionWithAReason) {
  const auto hello = [](auto change) {
    Hello changed = HelloFrom("eve");
    change(changed);
    return Encode(changed);
  };
  const std::pair<Bytes, std::string> greetings[] = {
      {{0, VERSION + 1, 0xff}, "another protocol version"},
      {hello([](Hello& h) { h.applicationId = "other"; }), "another application id"},
      {hello([](Hello& h) { h.regions = {"moon"}; }), "region is not served"},
      {Encode(Wire::Join{"den"}), "message out of turn"}};
  for (const auto& [message, reason] : greetings) {
    EXPECT_EQ(Stranger().AskRaw(message), reason + "; closed");
  }

  // An empty stream ends with its count of values. Setting that last byte to 1 announces one
  // value, and the raw bytes that follow stand in for it, so values that the writer itself would
  // refuse can be sent.
  const auto streamOf = [](ByteView value) {
    Bytes message = Encode(Request(Stream{}));
    message.back() = 1;
    message.insert(message.end(), value.begin(), value.end());
    return message;
  };
  Bytes nest;
  for (int i = 0; i < 10'000; ++i) nest.insert(nest.end(), {6, 1});
  const std::pair<Bytes, std::string> requests[] = {
      {{}, "data ends too early"},
      {{99}, "unknown code"},
      {Bytes(MAX_REQUEST_SIZE + 1, 1), "message is too large"},
      {streamOf(nest), "values are nested too deeply"},
      {streamOf(ByteWriter().U8(4).Float(INFINITY).View()), "number is not finite"},
      {Encode(HelloFrom("eve")), "message out of turn"},
      {Encode(Create{"hall"}), "message out of turn"},
      {Encode(Request(Creation{ViewIds::FirstOfCreator(1)})), "view id belongs to someone else"}};
  Client ann = Host("ann", "den");
  for (const auto& [message, reason] : requests) {
    EXPECT_EQ(Guest("eve", "den").AskRaw(message), reason + "; closed");
    // Ann sees each visitor come and go and nothing else. The room holds no seats, so the next one
    // can join under the same name.
    EXPECT_EQ(ann.Heard(), "Member; MemberLeft");
  }

  // One that never says Hello goes long before a silent member would.
  Client mute = Stranger();
  // The limit lies between 3.9 and 4.1 seconds. Assigning `now` inside the call keeps the
  // fixture's clock in step, since Heard advances the relay to it again.
  relay.Advance(now = 3.9);
  EXPECT_EQ(mute.Heard(), "");
  relay.Advance(now = 4.1);
  EXPECT_EQ(mute.Heard(), "silent too long; closed");
}

TEST_F(RelayTest, FloodsAreCutOff) {
  const std::pair<std::function<Request(int)>, std::string> floods[] = {
      {[](int) { return Call{}; }, "too much traffic"},
      {[](int) { return Call{.arguments = {Bytes(60'000)}}; }, "too much traffic"},
      {[](int i) { return Creation{ViewIds::FirstOfCreator(1) + i}; }, "too many objects"}};
  for (const auto& [next, reason] : floods) {
    Client eve = Host("eve", "den");
    std::string answer;
    // The clock does not move during the loop, so no allowance can recover with time. The first
    // flood is of many small messages, the second of large ones and the third of new objects;
    // 25,000 tries bound each.
    for (int i = 0; i < 25'000 && answer.empty(); ++i) answer = eve.Ask(next(i));
    EXPECT_EQ(answer, reason + "; closed");
  }
}

// A stranger who tries every code of a region from one machine, with as many connections as the
// relay lets one address have, for an hour.
TEST_F(RelayTest, GuessingPartyCodesTakesTooLong) {
  constexpr int CODES = 19'999;  // in a region
  std::vector<Client> tries;
  for (int i = 0; i < 32; ++i) tries.push_back(Greeted("eve" + std::to_string(i), 7));
  std::vector<bool> isWaiting(tries.size());
  int nextCode = 0;
  int answered = 0;
  // 36,000 steps of a tenth of a second make the hour.
  for (int step = 1; step <= 36'000; ++step) {
    now = step * 0.1;
    for (size_t i = 0; i < tries.size(); ++i) {
      const std::string heard = tries[i].Heard();
      ASSERT_EQ(heard.find("closed"), std::string::npos);
      // Each connection has one guess open at a time and sends the next only after a refusal.
      if (heard.starts_with("refused")) answered++, isWaiting[i] = false;
      if (!isWaiting[i] && nextCode < CODES) {
        tries[i].link->Send(Encode(Wire::Join{std::to_string(10'000 + nextCode++)}));
        isWaiting[i] = true;
      } else if (step % 10 == 0) {
        tries[i].link->Send(Encode(Ping{}));
      }
    }
  }
  // Each answer rules out one code, so this is the chance of finding a party in that hour.
  const double chance = static_cast<double>(answered) / CODES;
  // With 19,999 codes this allows at most 99 answers in the hour: 99 / 19,999 is 0.00495, and 100
  // would already be over.
  EXPECT_LT(chance, 0.005) << answered << " answers";
  // Shows that guesses were answered at all; a relay that answered none would pass the check
  // above.
  EXPECT_GT(answered, 12);

  // A player who mistypes a code a few times still gets in at once.
  Client ann = Host("ann", "24680");
  // Another machine than the guesser's, so the delay built up there does not hold Bob back. The
  // clock stands still here, so his three answers come without any wait.
  Client bob = Greeted("bob", 8);
  EXPECT_EQ(bob.Ask(Wire::Join{"24681"}) + bob.Ask(Wire::Join{"24608"}),
            "refused 32758refused 32758");
  EXPECT_EQ(bob.Ask(Wire::Join{"24680"}), "joined as 2");
}

class SmallRelayTest : public RelayTest {
 protected:
  SmallRelayTest() : RelayTest({.userLimit = 2}) {}
};

TEST_F(SmallRelayTest, TheUserLimitCountsConnectionsAndSeats) {
  Client ann = Host("ann", "den", {.memberTimeToLive = 5000});
  Client bob = Guest("bob", "den");
  EXPECT_EQ(Stranger().Ask(HelloFrom("cat")), "too many users; closed");
  // Dropping the link frees Bob's connection but not his seat, which is held for five seconds. Cat
  // can therefore connect, yet taking a seat would make three users and is refused until the clock
  // passes that time.
  bob.link.reset();
  Client cat = Greeted("cat");
  EXPECT_EQ(cat.Ask(Create{"hall"}), "refused 32757");
  relay.Advance(now = 6);
  EXPECT_EQ(cat.Ask(Create{"hall"}), "joined as 1");
}

TEST_F(RelayTest, MutatedMessagesLeaveTheRoomNextDoorInPeace) {
  Client ann = Host("ann", "calm");
  Client bob = Guest("bob", "calm");
  ann.Heard();

  const NetValues values = AssortedValues();
  const Properties changes = {{"key", values}};
  const int view = ViewIds::FirstOfCreator(1);
  // A held seat lasts a tenth of a second, about a hundred messages of the loop below, so seats of
  // lost vandals do not pile up.
  const RoomOptions options{.memberTimeToLive = 100, .masterOnlyKeys = {"key"}};
  const std::vector<Request> samples = {HelloFrom("0"),
                                        Ping{},
                                        Create{"wild", "eve", options},
                                        Wire::Join{"wild", "eve", true},
                                        Leave{},
                                        Removal{2},
                                        Opening{},
                                        RoomWrite{changes},
                                        MemberWrite{1, changes},
                                        Creation{.viewId = view, .data = values},
                                        Destruction{view},
                                        Transfer{view, 2},
                                        Call{view, 2, "Rpc", 0, values},
                                        Stream{view, 0, 0, values}};

  // A fixed seed makes each run send the same damage, so a failure can be repeated.
  std::mt19937 chance(1);
  // One in twenty stays a stranger without a Hello. The others try to take their seat back, then
  // to join, then to create the room, and stop at the first request that is not refused.
  const auto nextVandal = [&](int which) {
    if (chance() % 20 == 0) return Stranger();
    Client vandal = Greeted(std::to_string(which));
    for (const Request& entry : {samples[3], Request(Wire::Join{"wild"}), samples[2]}) {
      if (!vandal.Ask(entry).starts_with("refused")) break;
    }
    return vandal;
  };
  std::array<Client, 3> vandals = {Stranger(), Stranger(), Stranger()};
  int tolerated = 0;
  for (int i = 0; i < 100'000; ++i) {
    // A millisecond for each message, 100 seconds in all, so that traffic allowances recover as
    // they would for a busy client.
    now += 0.001;
    const int which = chance() % vandals.size();
    Client& vandal = vandals[which];
    // Takes in any loss that came about since this vandal's last turn, so that it is replaced
    // before sending on a link that is gone.
    vandal.Heard();
    if (!vandal.link) vandal = nextVandal(which);
    vandal.AskRaw(Mutated(Encode(samples[chance() % samples.size()]), chance));
    // Counts the messages after which the sender was still connected.
    tolerated += vandal.link != nullptr;

    if (i % 100 == 0) {
      // Every tenth of a second the quiet room has an exchange of its own. The exact strings prove
      // that nothing from the vandals came in between, and the traffic keeps Ann and Bob from
      // being closed as silent.
      ASSERT_EQ(ann.Ask(Call{}), "");
      ASSERT_EQ(bob.Ask(RoomWrite{changes}), "Call; RoomWrite");
      ASSERT_EQ(ann.Heard(), "RoomWrite");
    }
  }
  // Much of the damage reached the rooms, and much of it was caught before.
  EXPECT_NEAR(tolerated, 50'000, 30'000);
  vandals = {};
  EXPECT_EQ(ann.Heard(), "");
  // With the vandals' links dropped, only the quiet room and its two members may be left.
  EXPECT_EQ(relay.Logic().RoomCount(), 1);
  EXPECT_EQ(relay.Logic().UserCount(), 2);
}

}  // namespace
}  // namespace Qel
