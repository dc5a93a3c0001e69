/*
 * Checks that the save file and its copies in the games service stay in step, using the title
 * screen's own buttons. The fixture signs in first, since the cloud buttons depend on it. Copies
 * travel both ways: the game's writes go up as an automatic or a manual save, and files planted on
 * disk come down through the list of saved games. After each failure the tests look for the same
 * end state, with no spinner left and the save data as it was.
 */
#include "engine/platform/Files.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ServiceScreen.h"
#include "engine/ui/widgets/Button.h"
#include "game/core/save/SaveGame.h"
#include "game/core/save/SaveManager.h"
#include "game/menus/MenuTest.h"
#include "game/menus/title/MainMenuController.h"
#include "game/services/GamesServiceManager.h"

namespace Qel {
namespace {

/// The title screen of a player who is signed in to the games service.
struct Cloud : MenuTest {
  LocalGamesService& games = PlatformServices::LocalGames();

  // The order matters: the sign-in button is reached through the Games window, and the service's
  // question is in front only after the click. The last second lets the signed-in state reach the
  // buttons.
  Cloud() {
    OpenSaveMenu();
    Click("Games");
    Click("Sign in");
    ServiceScreen::Front()->Choose("Yes, sign in");
    driver.Wait(1);
  }

  // A missing file reads as "none", so that two readings can be compared without a special case.
  static std::string SaveOnDisk() {
    return Files::ReadAll(Storage::PathOf("save.qel")).value_or("none");
  }
  static bool CloudButtonsWork() {
    return FindObject("Cloud save")->Require<Button>().IsInteractable() &&
           FindObject("Cloud saves")->Require<Button>().IsInteractable();
  }
  static bool IsSpinning() { return IsShown("Spinner"); }
  /// A saved game that another device left.
  static void Leave(const std::string& name, const std::string& data) {
    // A saved game is a pair of files, the json with its description and time and the data itself.
    // A failed ASSERT leaves only this helper, and the test that called it goes on.
    ASSERT_TRUE(Files::Replace(LocalGamesService::SavedGamePath(name, "json"),
                               R"({"description": ")" + name + R"(", "modified": 1})"));
    ASSERT_TRUE(Files::Replace(LocalGamesService::SavedGamePath(name, "data"), data));
  }
  void LoadFromTheCloud(const std::string& name) {
    if (!IsShown("Cloud saves")) Click("Games");  // a failure closes the window
    Click("Cloud saves");
    ServiceScreen& list = *ServiceScreen::Front();
    ASSERT_EQ(list.Title(), "Select saved game");
    for (int row = 0; row < 6; ++row) {
      // Choose is tried first, so SavedGames() is indexed only with a row that could be chosen.
      // This relies on the list showing the games in the order SavedGames() returns them.
      if (list.Choose("Load", row) && games.SavedGames()[row].name == name) break;
    }
    driver.Wait(1);
  }
};

TEST_F(Cloud, SigningInTurnsTheButtonGreenAndTheCloudButtonsOn) {
  EXPECT_EQ(GamesServiceManager::GetUserAuthenticationState(),
            GamesServiceManager::AuthenticationState::LoggedIn);
  EXPECT_EQ(TextOf("Sign in/Label"), "Signed in");
  EXPECT_TRUE(CloudButtonsWork());
}

TEST_F(Cloud, EveryWriteOfTheSaveFileIsCopiedToTheOneAutomaticSave) {
  // Two writes with different coins must still leave one save, and its bytes must be those of the
  // later write.
  for (int coins : {10, 20}) {
    SaveManager::GetSaveWithID(0).AddTotalCoinCount(coins);
    SaveManager::SaveFileToDiskImmediate();
    driver.Wait(1);
  }
  const std::vector<SavedGame> saved = games.SavedGames();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].name, "AUTOSAVE");
  const Bytes now = SaveManager::GetBytes();
  EXPECT_EQ(Files::ReadAll(LocalGamesService::SavedGamePath("AUTOSAVE", "data")),
            std::string(AsText(now)));
}

TEST_F(Cloud, ADamagedOrEmptyCopyIsReportedAndChangesNothing) {
  const int coins = SaveManager::GetSaveWithID(0).GetSavedCoinBalance();
  const std::string before = SaveOnDisk();
  // One copy breaks off in the middle of its JSON and the other has no bytes at all. Both must end
  // in the error window.
  for (const char* data : {"{\"saveA\": [[[", ""}) {
    games.failures = {};
    Leave("QELBROKEN", data);
    LoadFromTheCloud("QELBROKEN");
    EXPECT_TRUE(IsShown("Cloud error")) << data;
    EXPECT_FALSE(IsSpinning());
    Click("Cloud error/OK");
  }
  EXPECT_EQ(SaveOnDisk(), before);
  EXPECT_EQ(SaveManager::GetSaveWithID(0).GetSavedCoinBalance(), coins);
}

TEST_F(Cloud, AChosenCopyReplacesTheSaveFileOnDiskAndReloadsTheTitle) {
  // The coins are added only long enough to take the copy, then removed and the file is written.
  // Disk and memory therefore lack the 1234, and only loading the copy can bring them back.
  SaveManager::GetSaveWithID(1).AddTotalCoinCount(1234);
  const Bytes copy = SaveManager::GetBytes();
  SaveManager::GetSaveWithID(1).SubTotalCoinCount(1234);
  SaveManager::SaveFileToDiskImmediate();
  const std::string before = SaveOnDisk();
  Leave("QELCOPY", std::string(AsText(copy)));
  LoadFromTheCloud("QELCOPY");
  driver.WaitForScene("save_select");
  EXPECT_EQ(SaveManager::GetSaveWithID(1).GetSavedCoinBalance(), 1234);
  EXPECT_NE(SaveOnDisk(), before) << "written at once, though no slot was touched";
}

TEST_F(Cloud, AFailedManualCopyGivesTheButtonsBack) {
  // The first round fails when the saved game is opened, the second when it is committed. Either
  // way no half-made save may stay behind.
  for (const auto failures : {LocalGamesService::Failures{.open = true}, {.commit = true}}) {
    games.failures = failures;
    Click("Cloud save");
    driver.Wait(1);
    EXPECT_TRUE(CloudButtonsWork());
    EXPECT_FALSE(IsSpinning());
  }
  EXPECT_TRUE(games.SavedGames().empty());
}

TEST_F(Cloud, AnAutomaticCopyDuringAManualOneLeavesBothWhole) {
  Click("Cloud save");
  // No frame runs between the click and this call, so the automatic copy is asked for while the
  // manual one is still under way.
  GamesServiceManager::instance->AutoSaveToCloud();
  driver.Wait(2);
  const std::vector<SavedGame> saved = games.SavedGames();
  ASSERT_EQ(saved.size(), 2u);
  for (const SavedGame& game : saved) {
    const bool isAutomatic = game.name == "AUTOSAVE";
    EXPECT_TRUE(isAutomatic || game.name.starts_with("QEL2")) << game.name;
    // Only the manual copy has a picture, and only the automatic one has this description, so a
    // mix-up of the two would show here.
    EXPECT_EQ(Files::Exists(LocalGamesService::SavedGamePath(game.name, "png")), !isAutomatic);
    EXPECT_EQ(game.description.starts_with("Last automatic save at "), isAutomatic);
  }
  EXPECT_TRUE(CloudButtonsWork());
  EXPECT_FALSE(IsSpinning());
}

}  // namespace
}  // namespace Qel
