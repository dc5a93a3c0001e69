// The arcade as a player finds it: its cabinets in the village and in the room, its race, its
// circle of arms and what a fall does to them.
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ServiceScreen.h"
#include "engine/ui/Text.h"
#include "engine/world/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveManager.h"
#include "game/levels/arcade/ArcadeCircle.h"
#include "game/levels/arcade/ArcadeEntrance.h"
#include "game/levels/arcade/ArcadeManager.h"
#include "game/levels/arcade/InfiniteParkour.h"
#include "game/levels/arcade/RaceController.h"
#include "game/levels/hub/HubManager.h"
#include "game/player/PlayerBearController.h"
#include "game/services/AdsManager.h"
#include "game/services/GamesServiceManager.h"
#include "support/game/GameTest.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

constexpr int SPRINT = 2;  // the track whose target is 13 s

struct Arcade : PlayTest {
  Arcade() {
    driver.StartIn("arcade");
    driver.Wait(5);  // the first track is laid
  }
  static RaceController& Race() { return FindObject("Race")->Require<RaceController>(); }
  static ArcadeCircle& Circle() { return FindObject("Circle")->Require<ArcadeCircle>(); }
  static CoinsManager& Coins() { return *CoinsManager::instance; }
  static bool IsShown(std::string_view path) { return FindObject(path) != nullptr; }

  /// Through the gates in order, the time's worth of play after the start line; the coins paid.
  int DriveALap(float seconds) {
    const int before = Coins().GetRemainingCoins();
    for (int gate = 0; gate < 3; ++gate) Race().WaypointTriggered();
    driver.Wait(seconds);
    Race().WaypointTriggered();
    return Coins().GetRemainingCoins() - before;
  }
  void SelectTrack(int track) {
    Race().SelectTrack(track);
    driver.Wait(Race().GetTrackPieceCount(track) / RaceController::PIECES_PER_SECOND + 0.5f);
  }
  /// Into the room's exit cabinet, as the pause menu's way home takes the bear there.
  void GoToTheExit() {
    ArcadeManager::instance->TeleportPlayerToExit();
    driver.Wait(1);
  }
  /// The way out, with that many coins of the run in hand; back in the village once loaded.
  void LeaveWith(int coins, const std::string& button = "Hub/Yes") {
    for (int coin = 0; coin < coins; ++coin) Coins().OnCoinCollected(-1);
    GoToTheExit();
    driver.Click(button);
    driver.WaitForScene("hub");
  }
};

TEST_F(Arcade, LapCoinsFollowTheTargetTimeOfTheTrack) {
  SelectTrack(SPRINT);
  for (const auto& [time, coins] : {std::pair(10.5f, 13), {13.0f, 13}, {14, 11}, {26, 4}, {60, 4}})
    EXPECT_EQ(Race().LapCoins(time), coins) << time;
  SelectTrack(0);
  for (const auto& [time, coins] : {std::pair(21.0f, 21), {30, 8}})
    EXPECT_EQ(Race().LapCoins(time), coins);
}

TEST_F(Arcade, ALapIsTimedOnlyFromTheLineRoundEveryGateAndBackAndPaysItsCoins) {
  SelectTrack(SPRINT);
  RaceController& race = Race();
  EXPECT_FALSE(race.IsRaceStarted());
  race.WaypointTriggered();  // over the start line
  EXPECT_TRUE(race.IsRaceStarted());
  EXPECT_EQ(DriveALap(10.5f), 13);
  EXPECT_NEAR(race.GetBestTime(), 10.5f, 0.05f);
  EXPECT_LT(race.GetLapTime(), 0.05f);
  // A slower lap pays the least, and the best time stands.
  EXPECT_EQ(DriveALap(26), 4);
  EXPECT_NEAR(race.GetBestTime(), 10.5f, 0.05f);
  // Only the gate to pass next is there.
  const Object& gates = FindObject("Race/Gates")->Root().Child("Gates");
  for (int gate = 0; gate < gates.ChildCount(); ++gate)
    EXPECT_EQ(gates.Child(gate).IsActiveSelf(), gate == race.GetNextWaypoint());
  // Laying another track starts the race over.
  SelectTrack(1);
  EXPECT_EQ(race.GetBestTime(), 0);
  EXPECT_FALSE(race.IsRaceStarted());
  EXPECT_EQ(race.GetNextWaypoint(), 0);
}

TEST_F(Arcade, ARacePaysNothingWhileTwoHundredCoinsAreLeft) {
  SelectTrack(SPRINT);
  Race().WaypointTriggered();
  while (Coins().GetRemainingCoins() < 199) Coins().CreateCoin({0, -50, 0});
  EXPECT_EQ(DriveALap(10), 13);
  Coins().RemoveAllCoins(1);
  for (int coin = 0; coin < 200; ++coin) Coins().CreateCoin({0, -50, 0});
  driver.Frames();
  Coins().UpdateCoinsAnimation();
  ASSERT_EQ(Coins().GetRemainingCoins(), 201);  // with the one that the games copy
  Destroy(Coins().GetObject().Child(2));
  driver.Frames();
  Coins().UpdateCoinsAnimation();
  ASSERT_EQ(Coins().GetRemainingCoins(), 200);
  EXPECT_EQ(DriveALap(10), 0);
}

TEST_F(Arcade, APlateLaysItsTrackForABearOnFootAndShowsItFromAbove) {
  const Object& plate = *FindObject("Plates")->Children()[1];
  driver.Place(plate.Position() + Vec3(0, 0.3f, 0));
  driver.Wait(0.3f);
  EXPECT_EQ(Race().GetCurrentTrackID(), 1);
  EXPECT_TRUE(CinematicManager::IsCinematicRunning());
  driver.Wait(Race().GetTrackPieceCount(1) / RaceController::PIECES_PER_SECOND + 0.7f);
  EXPECT_FALSE(CinematicManager::IsCinematicRunning());
  // Stepping on it again, for the track that is laid already, does nothing.
  driver.Place(FindObject("Spawner")->Position());
  driver.Wait(0.5f);
  driver.Place(plate.Position() + Vec3(0, 0.3f, 0));
  driver.Wait(0.3f);
  EXPECT_FALSE(CinematicManager::IsCinematicRunning());
}

TEST_F(Arcade, TheCircleSpeedsUpWhileCoinsComeEverSoonerAboutItsMiddle) {
  ArcadeCircle& circle = Circle();
  const Vec3 middle = circle.GetObject().Position();
  const int before = Coins().GetObject().ChildCount();
  driver.Place(middle + Vec3(-6, 0.2f, 0));
  driver.Wait(0.1f);
  ASSERT_TRUE(circle.IsGameStarted());
  driver.Wait(2);
  EXPECT_NEAR(circle.GetLowerSpeed(), 22, 0.2f);
  EXPECT_NEAR(circle.GetUpperSpeed(), 21, 0.2f);
  // A second start changes nothing.
  circle.StartGame();
  EXPECT_NEAR(circle.GetLowerSpeed(), 22, 0.2f);
  // The first coin at once, each of the next 0.1 s sooner, down to about 1.4 s apart.
  driver.Place(FindObject("Spawner")->Position());
  driver.Wait(90);
  const std::vector<Object*> coins = Coins().GetObject().Children();
  EXPECT_GT(static_cast<int>(coins.size()) - before, 26);
  EXPECT_NEAR(circle.GetCoinRate(), 1.4f, 0.01f);
  for (size_t i = before; i < coins.size(); ++i) {
    const Vec3 offset = coins[i]->Position() - middle;
    EXPECT_NEAR(offset.y, 0.5f, 1e-3f);
    const float radius = Length(Vec2(offset.x, offset.z));
    EXPECT_GE(radius, 4 - 1e-3f);
    EXPECT_LE(radius, 8 + 1e-3f);
  }
}

// An arm throws the bear away to the side of it that the bear stands on, and up.
TEST_F(Arcade, AnArmThrowsTheBearOffToItsOwnSide) {
  const Object& arm = *FindObject("Circle/Low arm");
  auto& obstacle = arm.Require<ArcadeCircleObstacle>();
  PlayerBearController& bear = Driver::Bear();
  for (const float side : {2.0f, -2.0f}) {
    driver.Place(arm.TransformPoint({3, 0.2f, side}));
    driver.Wait(0.5f);
    const Vec3 before = arm.InverseTransformPoint(bear.GetPosition());
    obstacle.OnTriggerEnter(bear.GetObject().Require<Collider>());
    driver.Wait(0.15f);
    const Vec3 after = arm.InverseTransformPoint(bear.GetPosition());
    EXPECT_GT((after.z - before.z) * side, 0.5f) << side;
    EXPECT_GT(after.y, before.y + 0.3f) << side;
  }
}

// By the wall to run up, the camera keeps to the bear's side, looking at its head, and goes back
// behind it on leaving.
TEST_F(Arcade, TheWallIsFilmedFromTheSide) {
  const Camera& camera = *QelBehaviour::cameraManager->mainCamera;
  const Vec3 offset{-9, 3, -9};
  PlayerBearController& bear = Driver::Bear();
  driver.Place({24, 0.2f, 15});
  driver.Wait(2);
  EXPECT_LT(Distance(camera.GetObject().Position(), bear.GetPosition() + offset), 0.5f);
  const Vec3 toHead = Normalized(bear.GetHeadPosition() - camera.GetObject().Position());
  EXPECT_GT(Dot(camera.GetObject().Forward(), toHead), 0.99f);
  driver.Place({10, 0.2f, -10});
  driver.Wait(2);
  EXPECT_GT(Distance(camera.GetObject().Position(), bear.GetPosition() + offset), 3);
}

TEST_F(Arcade, AFallPutsTheBearBackAndStartsEveryGameOver) {
  Circle().StartGame();
  InfiniteParkour& tower = FindObject("Parkour")->Require<InfiniteParkour>();
  tower.GenerateNextPart();
  Race().WaypointTriggered();
  driver.Place({0, -40, 0});
  driver.Wait(2);
  PlayerBearController& bear = Driver::Bear();
  EXPECT_TRUE(Near(bear.GetPosition(), FindObject("Spawner")->Position(), 0.1f));
  EXPECT_EQ(bear.GetHealth(), bear.GetMaxHealth());
  EXPECT_FALSE(Circle().IsGameStarted());
  EXPECT_EQ(FindObject("Circle/Low arm")->LocalRotation(), Euler(0, 45, 0));
  EXPECT_EQ(tower.GetDifficulty(), 30);
  EXPECT_FALSE(Race().IsRaceStarted());
}

TEST_F(Arcade, TheWayOutAsksFirstAndANoLetsTheBearGo) {
  GoToTheExit();
  PlayerBearController& bear = Driver::Bear();
  EXPECT_FALSE(bear.IsActive());
  EXPECT_TRUE(IsShown("Arcade UI/Hub"));
  EXPECT_TRUE(QelBehaviour::game->HasRemovedPlayerUiRules());
  driver.Click("Hub/No");
  driver.Wait(0.5f);
  EXPECT_TRUE(bear.IsActive());
  EXPECT_FALSE(IsShown("Arcade UI/Hub"));
  EXPECT_FALSE(QelBehaviour::game->HasRemovedPlayerUiRules());
}

TEST_F(Arcade, LeavingBanksTheRunsCoinsAndComesOutByTheVillagesCabinet) {
  const int balance = CoinsManager::GetTotalCoinCount();
  LeaveWith(37);
  EXPECT_EQ(CoinsManager::GetTotalCoinCount(), balance + 37);
  driver.Wait(1);
  EXPECT_LT(Distance(Driver::Bear().GetPosition(), FindObject("Respawn Points/Arcade")->Position()),
            0.5f);
}

TEST_F(Arcade, TheDoubleCoinsRewardBanksTwiceTheRunOnTheWayOut) {
  const int balance = CoinsManager::GetTotalCoinCount();
  LeaveWith(20, "Hub/Double coins");
  EXPECT_EQ(CoinsManager::GetTotalCoinCount(), balance + 40);
  EXPECT_FALSE(AdsManager::coinsDoubled);
}

// Leaving with 499 coins of the run unlocks nothing; with 500, the arcade's achievement.
struct ArcadeAchievement : Arcade, testing::WithParamInterface<int> {};

TEST_P(ArcadeAchievement, ComesWithFiveHundredCoinsOfOneRun) {
  GamesServiceManager::instance->LoginToGamesServiceManually();
  driver.Frames();
  ServiceScreen::Front()->Choose("Yes, sign in");
  driver.Wait(0.5f);
  LeaveWith(GetParam());
  driver.Wait(0.5f);
  EXPECT_EQ(PlatformServices::LocalGames().Progress("arcade_coins"), GetParam() >= 500 ? 100 : 0);
}

INSTANTIATE_TEST_SUITE_P(Coins, ArcadeAchievement, testing::Values(499, 500));

struct VillageCabinet : PlayTest {
  VillageCabinet() {
    driver.StartIn("hub");
    Play("rescue 6\nwait 1");  // the bubble over the arcade's island is gone
  }
  static const Object& Cabinet() { return *Ref(FindObject("Arcade/Top/Cabinet")); }
  /// Where a bear standing is inside the cabinet's volume.
  static Vec3 Volume() { return Cabinet().TransformPoint({0, 0.2f, 2.2f}); }
};

TEST_F(VillageCabinet, HoldsTheBearWithItsQuestionUntilTheBearTurnsAway) {
  driver.Place(Volume());
  driver.Wait(1);
  PlayerBearController& bear = Driver::Bear();
  EXPECT_FALSE(bear.IsActive());
  EXPECT_TRUE(FindObject("Hub UI/Arcade"));
  driver.Press("UICancel");
  driver.Wait(0.5f);
  EXPECT_TRUE(bear.IsActive());
  EXPECT_FALSE(FindObject("Hub UI/Arcade"));
  // Stepping out and back in asks again.
  driver.Place(Volume() + Cabinet().Forward() * 4.0f);
  driver.Wait(0.5f);
  driver.Place(Volume());
  driver.Wait(1);
  EXPECT_FALSE(bear.IsActive());
  EXPECT_TRUE(FindObject("Hub UI/Arcade"));
}

// Online the cabinet opens nothing and holds nobody: the bear is told that the arcade is played
// alone, and nothing of its save is spent.
TEST(VillageCabinetOnline, TurnsAPartyAwayWithAWordAndTakesNothing) {
  PlayOnline(2, "hub", [](OnlineGame& me) {
    me.Meet();
    FindObject("Arcade/Top/Blocker")->SetActive(false);  // as if the host had freed six bears
    const SaveGame& save = SaveManager::GetCurrentSave();
    const int coins = save.GetSavedCoinBalance(), tokens = save.GetZuzaviredTokenCount();
    if (me.Index() == 1) {
      me.driver.Place(VillageCabinet::Volume());
      me.Wait(3);
      EXPECT_TRUE(CinematicManager::IsCinematicRunning());
      EXPECT_NE(FindObject("Dialogue/Line")->Require<Text>().GetText().find("one bear at a time"),
                std::string::npos);
      for (int tap = 0; tap < 20 && CinematicManager::IsCinematicRunning(); ++tap) {
        me.driver.Press("Jump");
        me.Wait(0.3f);
      }
    } else {
      me.Wait(9);
    }
    EXPECT_TRUE(Driver::Bear().IsActive());
    EXPECT_FALSE(FindObject("Hub UI/Arcade"));
    EXPECT_FALSE(QelBehaviour::game->HasRemovedPlayerUiRules());
    EXPECT_EQ(save.GetSavedCoinBalance(), coins);
    EXPECT_EQ(save.GetZuzaviredTokenCount(), tokens);
  });
}

}  // namespace
}  // namespace Qel
