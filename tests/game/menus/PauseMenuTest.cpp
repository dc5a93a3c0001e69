/*
 * Drives the pause menu as a player would: a driver presses inputs, clicks named buttons and lets
 * frames run, and the tests read back the selection, the shown windows and the game's static
 * state. The first fixture follows scripted paths out of the main screen and back. The second
 * mashes random input drawn from a seed, on the title as well as in the pause menu, and then
 * demands that cancel alone leads back to a known place. State such as LevelLoader::isLoading is
 * shared by the whole game, so a load that has been set off must end before the next step relies
 * on it.
 */
#include "MenuTest.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/widgets/Selectable.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveGame.h"
#include "game/core/save/SaveHandler.h"
#include "game/core/save/SaveManager.h"
#include "game/core/settings/SettingsManager.h"
#include "game/cosmetics/emotes/EmoteWheelUI.h"
#include "game/menus/pause/PauseMenuManager.h"
#include "game/menus/windows/DataFolderText.h"

namespace Qel {
namespace {

class PauseMenuTest : public MenuTest {
 protected:
  void CollectACoin() {
    // A scene without a CoinsManager gets one here, so that the call below has an instance to go
    // through.
    if (!CoinsManager::instance) Load("- {name: Coins, CoinsManager: {isLevel: false}}");
    driver.Frames();
    CoinsManager::instance->OnCoinCollected(0);
  }
};

TEST_F(PauseMenuTest, EveryWindowLeadsBackToTheMainScreenAndThatToTheGame) {
  driver.StartIn("test_level");
  // Without a coin Restart would load the level at once, and the loop below would have no window
  // to cancel.
  CollectACoin();
  Press("Pause");
  EXPECT_FALSE(IsShown("Disconnect")) << "offline";
  // Each pass ends with Resume selected on the main screen, which is also where the next one has
  // to start. A window that failed to close would therefore spoil the passes after it too, and the
  // trace names the button at which it began.
  for (const char* button : {"Restart", "Return", "Photo", "Open options", "Token help", "Bears",
                             "About", "To title", "Quit"}) {
    SCOPED_TRACE(button);
    Click(button);
    EXPECT_FALSE(IsShown("Pause menu/Main"));
    Press("UICancel");
    EXPECT_EQ(Selected(), "Resume");
  }
  Press("UICancel");
  EXPECT_FALSE(GameManager::isGamePaused);
  EXPECT_FALSE(IsShown("Pause menu"));
}

TEST_F(PauseMenuTest, QuittingAsksWithNoChosenAndWritesTheSaveOnTheWayOut) {
  OpenPauseMenu();
  SaveManager::GetCurrentSave().SetBearSaved(3, true);
  const std::string saveFile = Storage::PathOf(SaveHandler::V2_FILE_NAME);
  // Any file left from before goes first, so that finding one at the end proves a write made after
  // this point.
  Files::Remove(saveFile);
  Click("Quit");
  EXPECT_EQ(Selected(), "No");
  driver.Click("Quit dialog/Yes");
  driver.Frames();
  EXPECT_TRUE(App::Get().HasQuit());
  EXPECT_TRUE(Files::Exists(saveFile));
}

TEST_F(PauseMenuTest, TheSceneStandsBlurredBehindTheMenu) {
  driver.StartIn("test_level");
  // A picture first, for a screen to draw on.
  const Files::TemporaryFolder folder;
  Play("shot " + folder.Path() + "/before.png");
  Press("Pause");
  const Object& backdrop = *FindObject("Pause menu/Backdrop");
  ASSERT_TRUE(backdrop.IsActive());
  // The first of the siblings lies behind the others, so the rest of the menu is drawn over the
  // picture.
  EXPECT_EQ(backdrop.SiblingIndex(), 0);
  const Image& image = backdrop.Require<Image>();
  ASSERT_TRUE(Window::Get().CanDraw());
  EXPECT_TRUE(image.IsEnabled());
  // A tenth of the screen each way, stretched over all of it.
  ASSERT_TRUE(image.material && image.material->texture);
  // The division is in whole pixels: a window of 1280 by 720 gives a texture of 128 by 72. The
  // lower bound of 1 covers a window less than ten pixels wide or high, which would otherwise ask
  // for a size of 0.
  EXPECT_EQ(image.material->texture->Size(), glm::max(Window::Size() / 10, 1));
  EXPECT_EQ(backdrop.Require<UIRect>().Size(), FindObject("Pause menu")->Require<UIRect>().Size());
}

TEST_F(PauseMenuTest, RestartingAsksOnlyWhenThereAreCoinsToLose) {
  OpenPauseMenu();
  driver.Click("Restart");
  EXPECT_TRUE(LevelLoader::isLoading);
  // The first load has to be over before the second half, which expects isLoading to be false
  // while the question is open.
  driver.Wait(5);

  CollectACoin();
  Press("Pause");
  Click("Restart");
  EXPECT_FALSE(LevelLoader::isLoading);
  driver.Click("Yes");
  EXPECT_TRUE(LevelLoader::isLoading);
}

TEST_F(PauseMenuTest, PhotosHaveToBeEarnedInLevelsAndTheHive) {
  OpenPauseMenu();
  Click("Photo");
  EXPECT_TRUE(TextOf("Photo dialog/Message").starts_with("Free all 8 bears"));
  Click("OK");
  // The level's type is changed in place, so one scene gives all three answers: bears are asked
  // for at first, the boss in the Hive, and nothing in the Hub.
  QelBehaviour::game->levelType = GameManager::LevelType::Hive;
  Click("Photo");
  EXPECT_TRUE(TextOf("Photo dialog/Message").starts_with("Beat the boss"));
  Click("OK");
  QelBehaviour::game->levelType = GameManager::LevelType::Hub;
  Click("Photo");
  EXPECT_FALSE(IsShown("Pause menu"));
  EXPECT_TRUE(GameManager::isGamePaused);

  // The stick for flying the camera is a touch control like the others, and hides with them.
  const auto flightControls = [] {
    return FindObject("Photo mode/Flight controls")->Require<CanvasGroup>().alpha;
  };
  // The check of the alpha below rests on this: with the inputs hidden it must be 0, and after the
  // toggle 1.
  ASSERT_TRUE(SettingsManager::AreInputsHidden());
  EXPECT_EQ(flightControls(), 0);
  // Cancel leads from photo mode back to the pause menu, where Photo can be clicked a second time.
  Press("UICancel");
  SettingsManager::ToggleHideInputs(false);
  Click("Photo");
  EXPECT_EQ(flightControls(), 1);
}

// Only Shellbrook's own eight count there: not the first of the next level's.
TEST_F(PauseMenuTest, PhotosInALevelWaitForAllEightOfItsBears) {
  driver.StartIn("level_1");
  Play("listen");
  SaveGame& save = QelBehaviour::gameSaveData();
  // Eight bears are set in all, but 7 is missing and 8 takes its place. A plain count of saved
  // bears would reach eight and open photo mode too early.
  for (const int bear : {0, 1, 2, 3, 4, 5, 6, 8}) save.SetBearSaved(bear, true);
  Press("Pause");
  EXPECT_FALSE(IsShown("Photo mode/Flight controls"));
  Click("Photo");
  EXPECT_TRUE(TextOf("Photo dialog/Message").starts_with("Free all 8 bears"));
  Click("OK");

  // The menu is still open when the last bear is set, so the condition has to be judged at the
  // click and not when the menu was opened.
  save.SetBearSaved(7, true);
  Click("Photo");
  EXPECT_FALSE(IsShown("Pause menu"));
  EXPECT_TRUE(IsShown("Photo mode/Flight controls"));
}

TEST_F(PauseMenuTest, ButtonsToWebAddressesThatAreNotSetAreLeftOut) {
  // With two bears freed the store's button would ask to be rated.
  driver.StartIn("test_level");
  for (int bear : {0, 1}) QelBehaviour::gameSaveData().SetBearSaved(bear, true);
  // The level is loaded again once the bears are in the save, so that the menu is set up with them
  // already freed.
  LevelLoader::LoadLevel("test_level", 0, false, false);
  driver.WaitUntil("the load", [] { return !LevelLoader::isLoading; });
  driver.Wait(1);
  Press("Pause");
  EXPECT_TRUE(IsShown("Tools/Bears"));
  EXPECT_FALSE(IsShown("Tools/Rate"));
  Click("About");
  for (const char* link : {"Trailer", "Website", "Translate", "Community"}) {
    EXPECT_FALSE(IsShown(std::string("About window/") + link)) << link;
  }
  // In their place, where the saves and photos are.
  std::string folder = Storage::PathOf("");
  // The path ends in a separator that the label leaves out, so the last character is dropped
  // before the two are compared.
  folder.pop_back();
  EXPECT_EQ(TextOf("Folder"), folder);
}

TEST_F(PauseMenuTest, AnIconButtonIsNamedUnderItWhileItIsSelected) {
  OpenPauseMenu();
  EXPECT_FALSE(IsShown("Tools/Bears/Caption"));
  FindObject("Tools/Bears")->Require<Selectable>().Select();
  driver.Frames(2);
  ASSERT_TRUE(IsShown("Tools/Bears/Caption"));
  EXPECT_EQ(FindObject("Tools/Bears/Caption")->GetInChildren<Text>()->GetText(), "Bears");
  FindObject("Resume")->Require<Selectable>().Select();
  driver.Frames(2);
  EXPECT_FALSE(IsShown("Tools/Bears/Caption"));
}

TEST(DataFolderText, WritesTheHomeFolderAsATilde) {
  // The second case guards the boundary of a folder's name: "/home/bea" begins "/home/bear/data"
  // letter for letter, yet it is another folder and must not be shortened. The home folder itself
  // becomes a bare tilde, and without a known home the path stays whole.
  for (const auto& [folder, home, shown] :
       {std::tuple("/home/bea/.local/share/Quelmoor", "/home/bea", "~/.local/share/Quelmoor"),
        {"/home/bear/data", "/home/bea", "/home/bear/data"},
        {"/home/bea", "/home/bea", "~"},
        {"/tmp/data", "", "/tmp/data"}}) {
    EXPECT_EQ(DataFolderText::Shortened(folder, home), shown) << folder;
  }
}

/// Mashes buttons and taps controls, often while windows are still moving.
class RandomPressesTest : public MenuTest {
 protected:
  /// False when it led out of the scene, which has then been loaded afresh.
  bool Mash(int seed) {
    // The name is taken before the mashing, because by the end another scene may be the active
    // one.
    const std::string scene = Scenes::Active().Name();
    // The round's number is the seed, so the presses of a failing round can be drawn again in the
    // same order.
    RandomStream chance(seed);
    for (int i = 0; i < 12 && !LevelLoader::isLoading; ++i) {
      // Range leaves out its upper bound. About one turn in three therefore taps a control, and
      // the others pick an index from 0 to 7, which fits the eight ACTIONS.
      chance.Range(0, 3) == 0 ? TapAControl(chance) : driver.Press(ACTIONS[chance.Range(0, 8)]);
      // A pause of 0 to 24 frames lets some presses fall into the middle of a window's movement
      // and others after it.
      driver.Frames(chance.Range(0, 25));
    }
    const bool hasLeft = LevelLoader::isLoading;
    if (hasLeft) {
      // The load that the mashing set off must finish first; only then is the starting scene
      // loaded afresh.
      driver.WaitUntil("the load", [] { return !LevelLoader::isLoading; });
      LevelLoader::LoadLevel(scene, 0, false, false);
      driver.WaitUntil("the way back", [] { return !LevelLoader::isLoading; });
    }
    // A press may have left a control waiting for its new binding, and the cancel presses that
    // follow must not be taken for it.
    Input::CancelRebind();
    driver.Wait(1);
    return !hasLeft;
  }

  void TapAControl(RandomStream& chance) {
    // The controls are gathered anew for each tap, since the tap before may have opened or closed
    // a window.
    const std::vector<Selectable*> controls = FindAll<Selectable>();
    if (controls.empty()) return;
    const Selectable& control = *controls[chance.Range(0, static_cast<int>(controls.size()))];
    const Vec2 place = control.GetRect().WorldCenter();
    for (const PointerPhase phase : {PointerPhase::Down, PointerPhase::Up}) {
      // The control only lends its place. The touch is posted to the window like a finger's, down
      // in one frame and up in a later one, so it passes through the usual input path.
      Window::Get().Post(TouchEvent{0, phase, place});
      driver.Frames();
    }
  }

  /// The cancel input alone must lead there.
  void ExpectAWayBack(const std::function<bool()>& isBack) {
    for (int i = 0; i < 5 && !isBack(); ++i) Press("UICancel");
    // A fatal assertion ends only this helper and not the test that called it, which is why the
    // loops over the rounds also ask HasFailure().
    ASSERT_TRUE(isBack()) << "stranded on " << Selected();
  }

  static constexpr int ROUNDS = 15;
  // UISubmit stands three times among eight entries, so it is drawn more often than the one
  // UICancel and the mashing tends to go deeper into the windows. A leading minus presses the axis
  // the other way.
  static constexpr const char* ACTIONS[] = {"UISubmit",     "UISubmit",     "UISubmit",
                                            "UICancel",     "UIVertical",   "-UIVertical",
                                            "UIHorizontal", "-UIHorizontal"};
};

TEST_F(RandomPressesTest, LongRunThroughTheTitleNeverStrandsThePlayer) {
  OpenSaveMenu();
  for (int round = 0; round < ROUNDS && !HasFailure(); ++round) {
    SCOPED_TRACE(round);
    // After a reload the title is back at its logo, which has to be left before cancel can lead to
    // the save menu.
    if (!Mash(round)) LeaveTheLogo();
    ExpectAWayBack([] {
      const Object *menu = FindObject("Save menu"), *selected = EventSystem::Selected();
      return menu && selected && selected->IsWithin(*menu);
    });
  }
}

TEST_F(RandomPressesTest, LongRunThroughThePauseMenuNeverStrandsThePlayer) {
  driver.StartIn("test_level");
  for (int round = 0; round < ROUNDS && !HasFailure(); ++round) {
    SCOPED_TRACE(round);
    Press("Pause");
    ASSERT_EQ(Selected(), "Resume");
    // The result can be ignored here: after a reload the scene is "test_level" again, unpaused,
    // which is where the way back should end anyway.
    Mash(round);
    // Up on the pad is also the emote input, and the wheel it opens leaves nothing selected.
    ExpectAWayBack([] {
      return !GameManager::isGamePaused && !EventSystem::Selected() && !EmoteWheelUI::isMenuOpen;
    });
  }
}

}  // namespace
}  // namespace Qel
