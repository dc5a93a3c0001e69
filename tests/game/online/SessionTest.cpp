/*
 * Checks how a session starts and stops components, judges the age of calls, names a guest and
 * hands out player slots. The first three tests run in a single game; the last has three online
 * players run the same lambda, each branching on its own index. Diarist turns network callbacks
 * into a string, so one comparison covers both their number and their order.
 */
#include "engine/world/Type.h"
#include "game/online/session/OfflineModeManager.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELNetUtils.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/session/QelNetBehaviour.h"
#include "support/game/GameTest.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

class Diarist : public QelNetBehaviour {
 public:
  std::string diary;

 private:
  void OnNetworkStart() override { diary += "+"; }
  void OnNetworkStop() override { diary += "-"; }
};

using Session = GameTest;

TEST_F(Session, StartsAnEnabledComponentOnceInEachRoom) {
  Object& object = Object::Create("Diarist");
  object.Add<OfflineModeManager>();
  Diarist& diarist = object.Add<Diarist>();
  EXPECT_FALSE(QELNetUtils::IsFirstReachableRoomAuthority());

  OfflineModeManager::TryStartOfflineMode();
  Net::Disconnect();
  OfflineModeManager::TryStartOfflineMode();
  EXPECT_EQ(diarist.diary, "+-+");

  // The old room's stop is still written, but the new room's start waits for the component to be
  // enabled.
  diarist.SetEnabled(false);
  Net::Disconnect();
  OfflineModeManager::TryStartOfflineMode();
  EXPECT_EQ(diarist.diary, "+-+-");
  diarist.SetEnabled(true);
  EXPECT_EQ(diarist.diary, "+-+-+");
}

// Ages are in milliseconds; the limit itself still passes, and a negative age means a stamp from
// the future.
TEST_F(Session, FindsCallsTooOldAfterFiveSecondsEitherWay) {
  for (const auto& [age, isTooOld] : {std::pair(5000, false), {5001, true}, {-6000, true}})
    EXPECT_EQ(QELNetUtils::IsRpcTooOld({Net::LocalMember(), Net::ServerTimestamp() - age}),
              isTooOld);
}

TEST_F(Session, KeepsItsGuestName) {
  // Five characters follow "Bear#", and asking again must not draw new ones.
  const std::string name = QELMultiplayerManager::GetLocalPlayerName();
  EXPECT_TRUE(name.starts_with("Bear#") && name.size() == 10) << name;
  EXPECT_EQ(QELMultiplayerManager::GetLocalPlayerName(), name);
}

TEST(Slots, GoToTheNextWhoComes) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    if (me.Index() == 1) Net::LeaveRoom(Seat::GiveUp);
    me.Settle();
    if (me.Index() == 1) Net::JoinRoom("party");
    me.Wait(4);
    const QELPlayerListData& list = QelBehaviour::session->playerListData;
    EXPECT_EQ(list.GetPlayerDictionary().size(), 3u);
    ASSERT_TRUE(list.TryGetPlayerDataFromSlot(1));
    // The three first arrivals used up actor numbers 1 to 3, so the returning player is number 4,
    // yet gets the vacant slot 1.
    EXPECT_EQ(list.TryGetPlayerDataFromSlot(1)->GetActorNumber(), 4);
    EXPECT_TRUE(list.TryGetPlayerDataFromSlot(1)->GetOwnedPlayerController());
  });
}

}  // namespace
}  // namespace Qel
