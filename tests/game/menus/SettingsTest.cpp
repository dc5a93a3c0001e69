/*
 * Checks the settings in both directions: preferences stored beforehand must reach the engine when
 * a scene starts, and a change made on a row must be stored and take effect at once unless
 * something forbids it. A row is the child of Content that bears its preference's key, so one
 * string leads to both the control and the stored value. The fixture comes in through the pause
 * menu, and the later tests go on by gamepad to the language and remapping windows.
 */
#include "MenuTest.h"
#include "engine/app/App.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Strings.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "game/camera/CameraController.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/SaveManager.h"
#include "game/core/settings/SettingsManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/ui/UINavManager.h"

namespace Qel {
namespace {

class SettingsTest : public MenuTest {
 protected:
  void OpenSettings() {
    OpenPauseMenu();
    Click("Open options");
  }
  template <class Control>
  static Control& Row(const std::string& pref) {
    return FindObject("Content/" + pref)->Require<Control>();
  }
  void WalkDownTo(const std::string& name) {
    // At most 30 steps down are made, so a row that cannot be reached ends in the failed check
    // below and not in an endless loop.
    for (int i = 0; i < 30 && Selected() != name; ++i) driver.Press("-UIVertical");
    ASSERT_EQ(Selected(), name);
  }
};

TEST_F(SettingsTest, StoredPreferencesApplyAtTheStartOfASceneAndAreBroughtIntoRange) {
  // These are stored before the scene starts. The frame rate is kept as an index: 7 lies beyond
  // the last, is written back as 3, and 3 runs at 120. Music is a percentage, so 37 becomes 0.37,
  // and the sensitivity of -4 is raised to 0.5.
  Preferences::SetInt("framerate", 7);
  Preferences::SetInt("music", 37);
  Preferences::SetInt("cameraSensitivity", -4);
  OpenSettings();
  EXPECT_EQ(App::TargetFrameRate(), 120);
  EXPECT_EQ(Preferences::GetInt("framerate"), 3);
  EXPECT_FLOAT_EQ(Audio::GlobalParam("music_volume"), 0.37f);
  EXPECT_EQ(TextOf("music/Label"), "Music: 37%");
  EXPECT_EQ(CameraController::cameraDragSensitivity, 0.5f);
  EXPECT_EQ(Light::CurrentSunlight()->shadows, Shadows::Hard);
  EXPECT_EQ(QelBehaviour::game->inputs->alpha, 0) << "a desktop hides the touch controls";
}

TEST_F(SettingsTest, AChangeTakesEffectAtOnceUnlessTheLevelOrTheSlotForbidsIt) {
  OpenSettings();
  Row<Toggle>("hideInputs").SetOn(false);
  EXPECT_EQ(QelBehaviour::game->inputs->alpha, 1);
  EXPECT_TRUE(IsShown("Settings window/Help"));

  // The level overrules the choice without erasing it: the light stays without shadows, while the
  // 2 is still stored. The speed-run slot below does the same to fast restarts.
  QelBehaviour::game->doesLevelHaveShadows = false;
  Row<Slider>("shadows").SetValue(2);
  EXPECT_EQ(Light::CurrentSunlight()->shadows, Shadows::None);
  EXPECT_EQ(Preferences::GetInt("shadows"), 2);

  SaveManager::isPlayingOnSpeedrunSave = true;
  Row<Toggle>("speedrunMode").SetOn(true);
  EXPECT_FALSE(GameManager::fastRestart);
  EXPECT_EQ(Preferences::GetInt("speedrunMode"), 1);

  QelBehaviour::settings->UsePreset(SettingsManager::Preset::Performance);
  EXPECT_EQ(Graphics::GetQuality(), Quality::Low);
  // The default of -1 tells a stored 0 from a missing entry.
  EXPECT_EQ(Preferences::GetInt("shadows", -1), 0);
  EXPECT_FALSE(IsShown("Settings window/Help"));
}

TEST_F(SettingsTest, TheFooterSaysPlainlyWhatTheGameGoesWithout) {
  OpenSettings();
  const std::string footer = FindObject("Device")->Require<Text>().GetText();
  EXPECT_TRUE(footer.starts_with(Desktop::PlatformName()) && !Contains(footer, "none")) << footer;
  // Comparing the two truths makes the test hold on machines with and without a screen: the note
  // must be there exactly when drawing is impossible. Sound is treated alike.
  EXPECT_EQ(Contains(footer, LanguageManager::GetText("ui_device_no_screen")),
            !Window::Get().CanDraw())
      << footer;
  EXPECT_EQ(Contains(footer, LanguageManager::GetText("ui_device_no_sound")),
            !AudioSystem::Get().Output())
      << footer;
}

TEST_F(SettingsTest, AGamepadReachesBothSideWindowsAndComesBackToTheirRows) {
  OpenSettings();
  for (const char* row : {"english", "Remap"}) {
    WalkDownTo(row);
    Press("UISubmit");
    EXPECT_FALSE(QelBehaviour::settings->IsMenuOpened());
    Press("UICancel");
    EXPECT_EQ(Selected(), row);
    EXPECT_TRUE(GameManager::isGamePaused);
  }
}

TEST_F(SettingsTest, TheRemappingScreenNamesControlsInThePlayersLanguage) {
  OpenSettings();
  LanguageManager::SetLanguage(LanguageManager::Language::German);
  // The row is still found as "Remap" after the change to German, because the walk compares names
  // that the translation leaves alone.
  WalkDownTo("Remap");
  Press("UISubmit");
  EXPECT_EQ(TextOf("Content/jump/Keyboard/Label"), "Leertaste");
  EXPECT_EQ(TextOf("Content/move_forward/Gamepad/Label"), "Linker Stick hoch");
  // Every control of a row, though a new one replaces only the first.
  EXPECT_EQ(TextOf("Content/move_forward/Keyboard/Label"), "W, Pfeil hoch")
      << "a letter keeps its name";
  EXPECT_EQ(TextOf("Content/attack/Keyboard/Label"), "Linksklick, Umschalt links, E");

  // A row that the wheel has carried out of view leaves no paw over the headings.
  QelBehaviour::navManager->SetSelectedObject(FindObject("Content/move_forward/Keyboard"));
  driver.Wait(0.5f);
  EXPECT_TRUE(IsShown("Cursor Canvas/Cursor"));
  for (int i = 0; i < 4; ++i) {
    Window::Get().Post(WheelEvent{-3});
    driver.Frames();
  }
  driver.Wait(0.5f);
  EXPECT_FALSE(IsShown("Cursor Canvas/Cursor"));
}

}  // namespace
}  // namespace Qel
