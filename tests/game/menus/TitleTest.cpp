/*
 * Follows the title from the first launch to the moment a game is asked for, by way of the welcome
 * window, the save slots and their cards. The fixture listens for the start of the level loader's
 * animation and keeps the scene's name, so a test can tell where a button leads without waiting
 * for that scene.
 */
#include "MenuTest.h"
#include "engine/ui/Image.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/save/SaveManager.h"
#include "game/core/settings/SettingsManager.h"
#include "game/menus/title/LanguageSelectWindow.h"
#include "game/menus/title/MainMenuController.h"

namespace Qel {
namespace {

class TitleTest : public MenuTest, public Referable {
 protected:
  TitleTest() {
    // The subscription is made in the constructor, before a test launches the game, so no request
    // can slip by unheard. The fixture is Referable so that it can be named as the subscriber.
    LevelLoader::OnLevelLoaderAnimationStart.Subscribe(
        this, [this](const std::string& scene) { requestedScene = scene; });
  }

  std::string requestedScene;
};

TEST_F(TitleTest, AFirstRunAsksForTheLanguageAndStartsTheIntro) {
  driver.Launch();
  driver.WaitForScene("save_select");
  Press("UISubmit");
  EXPECT_FALSE(IsShown("Welcome")) << "a press during the fly-in";
  LeaveTheLogo();
  Click("Welcome/english");
  Click("Languages/german");
  EXPECT_EQ(TextOf("Welcome/Ribbon/Title"), "Willkommen!");
  Press("UISubmit");
  EXPECT_EQ(requestedScene, "intro");
  EXPECT_EQ(Preferences::GetInt("started"), 1);
}

TEST_F(TitleTest, AUsedSlotCanBeDeletedAndAnEmptyOneSpeedRun) {
  OpenSaveMenu();
  EXPECT_EQ(Selected(), "Save A");
  EXPECT_EQ(IsShown("Credits"), Scenes::IsListed("credits")) << "a button that leads nowhere";
  Press("UISubmit");
  EXPECT_EQ(TextOf("Stickers"), "0/15 stickers found");
  EXPECT_FALSE(IsShown("Speed-run"));
  Click("Delete");
  // Cancel must count as a refusal: the slot still holds its save, and the question has to be
  // asked again before Yes empties it.
  Press("UICancel");
  EXPECT_FALSE(SaveManager::GetSaveWithID(0).IsSaveEmpty());
  Click("Delete");
  Click("Yes");
  EXPECT_TRUE(SaveManager::GetSaveWithID(0).IsSaveEmpty());

  // An empty slot turns the card's offers round: no Delete, but a speed-run. Slots are numbered
  // from 0, so Save C is slot 2.
  Click("Save C");
  EXPECT_EQ(TextOf("Card/Ribbon/Title"), "Save C");
  EXPECT_FALSE(IsShown("Delete"));
  Click("Speed-run");
  Click("Start");
  EXPECT_EQ(SaveManager::GetCurrentSaveID(), 2);
  EXPECT_TRUE(SaveManager::isPlayingOnSpeedrunSave);
  EXPECT_EQ(requestedScene, "intro");
}

TEST_F(TitleTest, CancellingTheSaveMenuGoesBackAStepAndQuitAsksFirst) {
  OpenSaveMenu();
  Press("UICancel");
  EXPECT_FALSE(IsShown("Save menu"));
  EXPECT_TRUE(IsShown("Start menu/Prompt"));
  Press("UISubmit");
  EXPECT_EQ(Selected(), "Save A");

  Click("Quit");
  EXPECT_EQ(Selected(), "No");
  Press("UICancel");
  EXPECT_FALSE(IsShown("Quit dialog"));
  EXPECT_EQ(Selected(), "Quit") << "the keyboard keeps its place";
  EXPECT_FALSE(App::Get().HasQuit());
  Click("Quit");
  driver.Click("Quit dialog/Yes");
  driver.Frames();
  EXPECT_TRUE(App::Get().HasQuit());
}

TEST_F(TitleTest, StarsShowEachSlotsFeatsAndASpeedRunIsThrownAway) {
  OpenSaveMenu();
  // All 32 bears go to the second slot only. Its second star must then be opaque, while the first,
  // for another feat, stays at an alpha of 0.125.
  for (int bear = 0; bear < 32; ++bear) SaveManager::GetSaveWithID(1).SetBearSaved(bear, true);
  // With this flag set, reloading the menu has to empty slot 0, which was in use, and clear the
  // flag again.
  SaveManager::isPlayingOnSpeedrunSave = true;
  MainMenuController::instance->ReloadMenu();
  driver.Wait(5);

  const Object& slot = MainMenuController::instance->saveMenu->Child(1);
  EXPECT_EQ(slot.Child(1).Require<Image>().color.a, 0.125f);
  EXPECT_EQ(slot.Child(2).Require<Image>().color.a, 1);
  EXPECT_TRUE(SaveManager::GetSaveWithID(0).IsSaveEmpty());
  EXPECT_FALSE(SaveManager::isPlayingOnSpeedrunSave);
}

TEST_F(TitleTest, ACardThatIsReopenedWhileItClosesStays) {
  OpenSaveMenu();
  Press("UISubmit");
  // The driver's own press returns sooner than the fixture's, so the next submit arrives while the
  // card is still closing.
  driver.Press("UICancel");
  Press("UISubmit");
  EXPECT_EQ(Selected(), "Start");
}

TEST_F(TitleTest, ALanguageCanBeChosenWithNobodyWaitingForIt) {
  OpenSaveMenu();
  QelBehaviour::settings->languageSelectWindow->ShowWindow(true);
  Click("Languages/french");
  EXPECT_EQ(LanguageManager::GetCurrentLanguage(), LanguageManager::Language::French);
  EXPECT_FALSE(IsShown("Language window"));
}

TEST_F(TitleTest, AMissingWindowOfTheFirstRunIsPassedOver) {
  driver.StartIn("save_select");
  driver.Frames();
  // The window goes before the logo is left, so the first run finds nothing to open and must still
  // record that the game was started.
  Destroy(FindObject("Canvas/Start menu")->Parent()->Child("Welcome"));
  LeaveTheLogo();
  EXPECT_EQ(Preferences::GetInt("started"), 1);
}

}  // namespace
}  // namespace Qel
