/*
 * Uses rooms in offline mode, where no relay is involved and the callbacks run inside the calls
 * that cause them. The tests can therefore read Heard right after a call, without running frames.
 * The fixture starts offline mode and then creates a room, so each test begins as member 1 and
 * master, with those first two entries still in the list. The bells then show how calls, view ids
 * and object lifetimes behave.
 */
#include "engine/content/Content.h"
#include "engine/content/Scenes.h"
#include "engine/net/NetTest.h"

namespace Qel {
namespace {

class OfflineTest : public NetTest {
 protected:
  OfflineTest() {
    Net::StartOfflineMode();
    Net::CreateRoom("solo", {.maxMembers = 1});
  }
};

TEST_F(OfflineTest, CallsBackInsideEachCall) {
  EXPECT_EQ(Heard(), "master server; joined as 1");
  EXPECT_TRUE(Net::IsMaster() && Net::LocalMember().IsReachable() && TheBell().View().IsMine());

  Net::CurrentRoom()->SetProperties({{"Level", "hub"}, {"Count", 2}});
  Net::LocalMember().SetProperties({{"Ready", true}});
  // Level was set first, yet Count is heard first: the entries follow the order of the keys.
  EXPECT_EQ(Heard(), "room Count; room Level; 1 Ready");
  EXPECT_EQ(Net::CurrentRoom()->GetProperties().Get<std::string>("Level"), "hub");
  // The value was stored as an int, and asking for another number type finds nothing rather than
  // converting it.
  EXPECT_FALSE(Net::CurrentRoom()->GetProperties().Get<uint8_t>("Count"));

  Net::LeaveRoom();
  Net::CreateRoom("again");
  EXPECT_EQ(Heard(), "left; master server; joined as 1");
  // What a member set in one room does not follow it into the next.
  EXPECT_TRUE(Net::LocalMember().GetProperties().empty());

  Net::Disconnect();
  // The second call has nothing left to end, so the list below holds only one disconnection.
  Net::Disconnect();
  EXPECT_EQ(Heard(), "left; disconnected OwnRequest");
  EXPECT_FALSE(Net::IsOfflineMode() || Net::IsConnected());
}

TEST_F(OfflineTest, RunsTheLocalPartOfACallAtOnce) {
  Heard();
  Bell& hidden = At<Bell>("hidden");
  hidden.Rpc(RpcTarget::All, &Bell::RpcRing, 3, Mood::Cross);
  // There are no others in the room, so this call is not heard. The bell is inactive, which does
  // not keep it from ringing in the call before.
  hidden.Rpc(RpcTarget::Others, &Bell::RpcRing, 4, Mood::Calm);
  TheBell().Rpc(*Net::Master(), &Bell::RpcPoint, &hidden);
  EXPECT_EQ(Heard(), "hidden rang 3 Cross by 1; points at hidden");

  // Mood has only two values, so 9 is refused before the method runs.
  hidden.Rpc(RpcTarget::All, &Bell::RpcRing, 1, static_cast<Mood>(9));
  EXPECT_TRUE(Heard().empty() && WasLogged("wrong arguments"));
  EXPECT_THROW(hidden.Rpc(RpcTarget::All, &Bell::Undeclared), std::logic_error);
}

TEST_F(OfflineTest, CreatedObjectsHaveTheirIdsBeforeTheirHooksAndGoWithTheRoom) {
  Heard();
  // Held as a Ref, which turns false once the object is destroyed; the end of the test relies on
  // that.
  const Ref<Object> made = Net::Instantiate(Content::Template("bell"), {1, 2, 3}, NO_ROTATION, {5});
  const int id = made->Require<Bell>().idAtCreation;
  EXPECT_EQ(Heard(), "made with 5 for 1");
  // The child's view takes the id after its parent's.
  EXPECT_EQ(Net::FindView(id + 1), made->Child("part").Get<NetView>());
  // A plain copy is not made through the room, so its view has no id and reads 0.
  EXPECT_EQ(Instantiate(*made).Require<NetView>().Id(), 0);
  EXPECT_THROW(Net::Instantiate("unlisted", VEC_ZERO, NO_ROTATION), std::invalid_argument);

  // Ids come round again, but never one that is in use.
  for (int i = 0; i < ViewIds::PER_CREATOR; ++i) Net::Destroy(MakeBell(0));
  // The bells in the loop take two ids each, enough to come past the id of this one, which must
  // still lead to its own view.
  EXPECT_EQ(Net::FindView(id), made->Get<NetView>());

  Net::Disconnect();
  Frames();
  EXPECT_FALSE(made || Net::FindView(id));
}

TEST_F(OfflineTest, SceneViewsKeepTheirIdsAcrossLoadsAndSurvivorsKeepTheirs) {
  const std::string scene = Scenes::Names().back();
  Provide("scenes/" + scene + ".yaml", "[{use: bell, name: a}, {use: bell, name: b}]");
  const auto load = [&] {
    Scenes::Load(scene);
    Frames();
  };
  load();
  const Ref<Bell> survivor = At<Bell>("a");
  const int idOfB = At<Bell>("b").idAtCreation;
  EXPECT_GE(survivor->idAtCreation, ViewIds::FIRST_OF_SCENES);
  EXPECT_NE(survivor->idAtCreation, idOfB);

  survivor->GetObject().KeepAcrossLoads();
  load();
  // The new b gets the id of the old one. The new a cannot have its old id, because the survivor
  // still holds it.
  EXPECT_EQ(Net::FindView(idOfB), &At<NetView>("b"));
  EXPECT_EQ(Net::FindView(survivor->idAtCreation), &survivor->View());
}

}  // namespace
}  // namespace Qel
