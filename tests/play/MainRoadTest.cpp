#include <regex>

#include "engine/platform/Files.h"
#include "game/core/save/SaveGame.h"
#include "game/levels/hive/HiveManager.h"
#include "play/Programs.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

constexpr double RELAUNCH_PATIENCE = 300;  // seconds

struct Folder {
  Files::TemporaryFolder data;
};

struct MainRoad : Folder, PlayTest {
  MainRoad() : PlayTest({.dataFolder = data.Path()}) {}

  /// Starts the game again in a process of its own, on the same data, and has it find the bears
  /// and stickers that this one holds. `route` takes it from the title into the village.
  void ExpectASecondLaunchToFindWhatWasSaved(const std::string& route = "relaunch") {
    const std::string status = driver.Status();
    driver.Quit();
    std::string script =
        Files::ReadAll(std::string(ROUTES_FOLDER) + "/" + route + ".route").value();
    for (const char* counter : {"bears", "stickers"}) {
      std::smatch count;
      ASSERT_TRUE(
          std::regex_search(status, count, std::regex(fmt::format(R"("{}":\d+)", counter))));
      script += "\nexpect " + count.str();
    }
    const Files::TemporaryFolder scratch;
    ASSERT_TRUE(Files::Replace(scratch.Path() + "/relaunch.route", script));
    const std::string log = scratch.Path() + "/relaunch.log";
    ChildProcess relaunch({ProgramPath("quelmoor-drive"), "--data-dir", data.Path(),
                           scratch.Path() + "/relaunch.route"},
                          log);
    EXPECT_EQ(relaunch.Wait(RELAUNCH_PATIENCE), 0) << status << "\n"
                                                   << Files::ReadAll(log).value_or("");
  }
};

TEST_F(MainRoad, LongFromAFirstLaunchThroughShellbrookAndHomeAgain) {
  for (const char* route : {"first_steps", "tutorial", "to_shellbrook", "shellbrook"})
    FollowRoute(driver, route);
  ExpectASecondLaunchToFindWhatWasSaved();
}

TEST_F(MainRoad, LongFromTheVillageThroughFrostHollowAndSandcombDesertAndHomeAgain) {
  for (const char* route : {"shellbrook_done", "to_frost_hollow", "frost_hollow", "to_sandcomb",
                            "sandcomb", "sandcomb_astral", "sandcomb_home"})
    FollowRoute(driver, route);
  ExpectASecondLaunchToFindWhatWasSaved("welcome_back");
}

TEST_F(MainRoad, LongFromTheVillageThroughFrostHollowAndHomeAgain) {
  for (const char* route : {"shellbrook_done", "to_frost_hollow", "frost_hollow"})
    FollowRoute(driver, route);
  ExpectASecondLaunchToFindWhatWasSaved("welcome_back");
}

TEST_F(MainRoad, LongFromTheVillageThroughTitanManorAndHomeAgain) {
  for (const char* route : {"to_titan_manor", "titan_manor"}) FollowRoute(driver, route);
  ExpectASecondLaunchToFindWhatWasSaved("welcome_back");
}

TEST_F(MainRoad, LongFromTheVillageThroughTheHivesMeadowFactoryAndBackyard) {
  for (const char* route : {"hive_save", "to_hive", "hive_areas"}) FollowRoute(driver, route);
  ASSERT_TRUE(HiveManager::instance);
  EXPECT_EQ(HiveManager::instance->GetCurrentCheckpoint(), 4);
  EXPECT_EQ(HiveManager::instance->GetCurrentLoadedArea(), HiveManager::BACKYARD_AREA);
}

// Through the larder, the queen's shaft, the ride and the purple bear to the credits and the
// village's ending; a second launch finds the last boss beaten.
TEST_F(MainRoad, LongFromTheHivesMeadowToTheEndOfTheGameAndHomeAgain) {
  for (const char* route : {"hive_save", "to_hive", "hive_areas", "hive_end"})
    FollowRoute(driver, route);
  EXPECT_TRUE(QelBehaviour::gameSaveData().HasBeatenFinalBoss());
  ExpectASecondLaunchToFindWhatWasSaved("hive_relaunch");
}

}  // namespace
}  // namespace Qel
