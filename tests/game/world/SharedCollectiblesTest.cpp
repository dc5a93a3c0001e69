/*
 * Plays online sessions of two or three members whose bears reach for coins, keys and cages, then
 * compares what each member's own game shows. The lambda runs for each member, and Index() or
 * IsHost() picks who acts. Meet lines the members up before a step, and Settle comes before the
 * checks, which read state that had to travel between them.
 */
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveGame.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/world/cages/BearGate.h"
#include "game/world/collectibles/CollectibleCollectionManager.h"
#include "game/world/collectibles/KeysManager.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

constexpr Vec3 FIRST_COIN{-46, 0, -3};
constexpr Vec3 SQUARE_KEY{-51, 0, 2};
constexpr Vec3 BEFORE_SQUARE_CAGE{-51, 0, 8};
constexpr int SQUARE_BEAR = 1;

// Yaw is set to 0 so that a following Attack goes the same way on each run. The wait lets the
// volumes at the place notice the bear before it moves on.
void GoTo(OnlineGame& me, Vec3 place) {
  me.driver.Place(place);
  Driver::Bear().SetRotation(0.0f);
  me.Wait(1.2f);
}

int CoinCount() { return CoinsManager::instance->GetCurrentCoinCount(); }

TEST(SharedCollectibles, ACoinThatTwoReachCountsOnceAndAKeyGoesToOne) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    for (const Vec3& place : {FIRST_COIN, SQUARE_KEY}) {
      me.Meet();
      // Both guests go to the same spot in the same round, so two bears reach for one object while
      // the host stays away.
      if (!me.IsHost()) GoTo(me, place);
      me.Settle();
    }
    EXPECT_EQ(CoinCount(), 1);
    EXPECT_EQ(me.BearOf(1).keysManager->GetKeyCount(), 1);
    EXPECT_EQ(me.BearOf(2).keysManager->GetKeyCount(), 0);
  });
}

TEST(SharedCollectibles, NobodyCollectsForAnotherAndALeaverReturnsTheKey) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    using Manager = CollectibleCollectionManager;
    if (me.Index() == 1) {
      // Asks the host's manager directly, with no bear near an object: once for the host's bear,
      // then for the sender's own with ids -1 and 100'000. The coin count must stay 0.
      const auto request = [](int id, PlayerBearController& bear) {
        FindFirst<Manager>()->Rpc(OnlineGame::MemberOf(0), &Manager::RpcRequestCollectObject, id,
                                  bear.networkPlayerController.Get());
      };
      request(0, me.BearOf(0));
      request(-1, me.BearOf(1));
      request(100'000, me.BearOf(1));
      GoTo(me, SQUARE_KEY);
      GoTo(me, BEFORE_SQUARE_CAGE);
    }
    me.Settle();
    EXPECT_EQ(CoinCount(), 0);
    EXPECT_FALSE(FindObject("Square key"));

    me.Meet();
    if (me.Index() == 1) me.Drop();
    me.Wait(8);
    EXPECT_TRUE(FindObject("Square key"));
    EXPECT_EQ(me.BearOf(1).keysManager->GetKeyCount(), 0);
  });
}

TEST(SharedCollectibles, ARescueHoldsForEveryoneAndForOneWhoRejoins) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    me.SetSilent(me.Index() == 2);
    me.Meet();
    if (me.Index() == 1) {
      for (const Vec3& place : {FIRST_COIN, SQUARE_KEY, BEFORE_SQUARE_CAGE}) GoTo(me, place);
      me.driver.Press("Attack");
      me.Wait(1);
    }
    me.Settle();
    // The cinematic runs only for the member that opened the cage, and is resumed before the next
    // Meet.
    EXPECT_EQ(CinematicManager::IsCinematicRunning(), me.Index() == 1);
    if (me.Index() == 1) me.driver.Click("Resume");
    me.Meet();
    if (me.Index() == 2) {
      EXPECT_TRUE(FindObject("Square key"));
      me.Drop();  // and with the connection goes all that it has not heard
      me.SetSilent(false);
    }
    me.Wait(8);

    EXPECT_FALSE(
        QelBehaviour::gameSaveData().IsBearSaved(SQUARE_BEAR));  // only lent to the playground
    // The level's own count includes the rescue even though the save data does not.
    EXPECT_EQ(BearGate::GetSavedBearCountInCurrentLevel(), 1);
    EXPECT_FALSE(FindObject("Square cage"));
    EXPECT_FALSE(FindObject("Square key"));
    EXPECT_TRUE(FindObject("Star cage"));
    EXPECT_EQ(me.BearOf(1).keysManager->GetKeyCount(), 0);
    EXPECT_EQ(CoinCount(), 1);
  });
}

}  // namespace
}  // namespace Qel
