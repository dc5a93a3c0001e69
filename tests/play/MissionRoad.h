// The fixture of the daily missions' play tests: a clock the test moves on, and the road from the
// village square to Ruzaziviv's counter.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/WallClock.h"
#include "engine/ui/Text.h"
#include "engine/world/Object.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/save/SaveManager.h"
#include "game/levels/hub/DateTimeManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/levels/missions/MissionController.h"
#include "game/levels/missions/MissionManager.h"
#include "play/Programs.h"
#include "support/game/GameTest.h"

namespace Qel {

struct MissionRoad : PlayTest {
  MissionRoad() {
    WallClock::SetSource([this] { return now; });
  }
  ~MissionRoad() override { WallClock::SetSource(nullptr); }

  static SaveGame& Save() { return SaveManager::GetCurrentSave(); }

  /// Moves the clock on to noon of the next day that offers this mission, and comes into the
  /// village again, as a player who starts the game that day does. A game that stays open over the
  /// daily reset refills the lives once more when the village next loads.
  void SetDayOf(int mission) {
    now += DateTimeManager::MISSION_TIME + 7200 - DateTimeManager::GetSecondsInDay();
    driver.Wait(1.5f);
    const int today = MissionManager::GetTodayMissionID();
    now += 86400.0 *
           ((mission - today + MissionManager::MISSION_COUNT) % MissionManager::MISSION_COUNT);
    driver.Wait(1.5f);
    const Ref<HubManager> old = HubManager::instance;
    LevelLoader::LoadLevel("hub", 0, false, false);
    driver.WaitUntil("the village again", [&] { return !old && HubManager::instance; });
    SitThroughCinematics();
  }

  /// From where a bear back from a mission stands, to the counter, and the day's mission started.
  void StartTodaysMissionAtTheCounter() {
    driver.Place(FindObject("Respawn Points/Mission")->Position());
    Play("walk 34.7 100.6\nwait 0.5\npress Attack\nwait 1.5");
    ASSERT_TRUE(HubManager::instance->IsShopOpened());
    driver.Click("Missions/Start");
    driver.WaitUntil("the mission", [] { return MissionController::instance != nullptr; });
    SitThroughCinematics();
  }

  /// The day of that mission, the walk to the counter, and the level with its usual contents off.
  void StartMissionIn(std::string_view level, int mission) {
    driver.StartIn("hub");
    SitThroughCinematics();
    SetDayOf(mission);
    ASSERT_EQ(MissionManager::GetTodayMissionID(), mission);
    StartTodaysMissionAtTheCounter();
    ASSERT_EQ(GameManager::GetCurrentLevelName(), level);
    for (const char* group : {"Cages", "NPCs", "Enemies", "Hearts", "Stickers", "Coins/Coin"})
      EXPECT_FALSE(IsShown(group)) << group;
  }

  /// Steers the bear into whoever waits there, until the win stops it.
  void WalkInto(std::string_view path) {
    const Vec3 goal = FindObject(path)->Position();
    driver.WaitUntil(
        "the bear at " + std::string(path),
        [&] {
          driver.SteerToward(goal.x, goal.z);
          return IsShown("Mission won");
        },
        10);
    driver.Stick({0, 0});
  }

  /// Plays a route of tests/play/routes, which ends where the mission is won.
  void WinByRoute(const std::string& route) {
    FollowRoute(driver, route);
    driver.WaitUntil(
        "the mission won", [] { return IsShown("Mission won"); }, 5);
  }

  /// The time on the window of a won mission, in seconds.
  static float ShownSeconds() {
    const std::string text = FindObject("Mission won/Time")->Require<Text>().GetText();
    const size_t colon = text.rfind(':');
    return std::stof(text.substr(colon - 2, 2)) * 60 + std::stof(text.substr(colon + 1));
  }

  static bool IsShown(std::string_view path) {
    const Object* object = FindObject(path);
    return object && object->IsActive();
  }

  double now = 1.8e9;
};

}  // namespace Qel
