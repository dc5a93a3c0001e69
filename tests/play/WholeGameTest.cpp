// The whole game in one run, as a new player plays it: from an empty data folder through the
// onboarding, the opening story and the tutorial, Shellbrook, Frost Hollow and Sandcomb Desert,
// which free the 22 bears that open the hive, and the hive to its end, the credits and the
// village's ending, each level's road going on from where the one before left the bear.
#include "engine/platform/Files.h"
#include "game/core/QelBehaviour.h"
#include "game/core/save/SaveGame.h"
#include "play/Programs.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct Folder {
  Files::TemporaryFolder data;
};

struct WholeGame : Folder, PlayTest {
  WholeGame() : PlayTest({.dataFolder = data.Path()}) {}
};

TEST_F(WholeGame, LongFromAnEmptyDataFolderToTheEndOfTheGame) {
  for (const char* route :
       {"first_steps", "tutorial", "to_shellbrook", "shellbrook", "from_shellbrook",
        "to_frost_hollow", "frost_hollow", "to_sandcomb", "sandcomb", "sandcomb_astral",
        "sandcomb_home", "to_hive", "hive_areas", "hive_end"})
    FollowRoute(driver, route);
  const SaveGame& save = QelBehaviour::gameSaveData();
  EXPECT_TRUE(save.HasBeatenFinalBoss());
  EXPECT_GE(save.GetTotalSavedBearsCount(), 22);
}

}  // namespace
}  // namespace Qel
