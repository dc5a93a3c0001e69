// The half of SettingsManager that the player sees: its rows, its help and its two side windows.
#include <fmt/core.h>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Lists.h"
#include "engine/base/Strings.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Storage.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ControlMapper.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "game/core/flow/GameManager.h"
#include "game/core/settings/SettingsManager.h"
#include "game/core/settings/SettingsRows.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/text/TranslateUI.h"
#include "game/core/ui/UINavManager.h"
#include "game/menus/pause/PauseMenuManager.h"
#include "game/menus/title/LanguageSelectWindow.h"
#include "game/menus/title/MainMenuController.h"
#include "game/player/input/QELInput.h"
#include "game/services/AdsManager.h"
#include "game/services/ConsentManager.h"

namespace Qel {
namespace {

/// What the game runs on, and in plain words what it goes without.
std::string DeviceInfo() {
  // Joined with commas at the end, so each part must read well on its own.
  std::vector<std::string> parts;
  // The interface and device names are asked for only when there is something to draw with.
  if (Window::Get().CanDraw()) {
    parts.push_back(fmt::format("{} running {} on {}", Desktop::PlatformName(),
                                Graphics::InterfaceName(), Graphics::DeviceName()));
  } else {
    parts = {Desktop::PlatformName(), LanguageManager::GetText("ui_device_no_screen")};
  }
  // Checked apart from the screen, so a machine may lack both and have both named.
  if (!AudioSystem::Get().Output()) parts.push_back(LanguageManager::GetText("ui_device_no_sound"));
  return Join(parts, ", ");
}

struct Volume {
  // The stored key is separate from the mixer's parameter, as "music" and "music_volume" show.
  // Renaming a key would lose the volume the player has set.
  const char* pref;
  const char* labelKey;
  const char* parameter;  // of content/mixer.yaml
};

constexpr Volume VOLUMES[] = {
    {"master_volume", "ui_volume_master", "master_volume"},
    {"music", "ui_volume_music", "music_volume"},
    {"sfx", "ui_volume_sfx", "sfx_volume"},
    {"player_voice_volume", "ui_volume_player_voice", "player_voice_volume"},
    {"emote_volume", "ui_volume_emote", "emote_volume"},
    {"dialog_volume", "ui_volume_dialog", "dialog_volume"},
    {"environment_volume", "ui_volume_environment", "environment_volume"},
    {"vehicle_volume", "ui_volume_vehicle", "vehicle_volume"},
    {"ui_volume", "ui_volume_ui", "ui_volume"},
};

// Depends on the order of children in the slider template.
constexpr int SLIDER_LABEL_CHILD = 2;
// Goes with the highest blur level, 4, which it turns into 100%. A change to one needs a change to
// the other.
constexpr int PERCENT_PER_BLUR_LEVEL = 25;
/// So that the press which brought the help up does not dismiss it.
constexpr float HELP_GRACE_FRAMES = 2;

std::string AsPercent(int value) { return fmt::format("{}%", value); }
std::string AsQuality(int level) {
  // Level 1 reads the text "ui_quality1", so each level a slider can reach needs a text of its
  // own. Shadows and camera sensitivity share these words.
  return LanguageManager::GetText(fmt::format("ui_quality{}", level));
}
std::string AsBlur(int level) {
  return level == 0 ? LanguageManager::GetText("ui_none")
                    : AsPercent(level * PERCENT_PER_BLUR_LEVEL);
}
std::string AsFrameRate(int) {
  // The value is left out because it is an index. The label shows the rate in force, which is
  // right only because the row applies its value before it is labelled.
  return fmt::format("{} FPS", SettingsManager::GetTargetFramerate());
}

}  // namespace

void SettingsManager::OnStart() {
  // The settings are applied here even if the screen is never opened, since each row applies its
  // value as it is made.
  SetupUI();
  if (QELInput::instance) {
    QELInput::instance->onControllMapperClosed.Subscribe(this,
                                                         &SettingsManager::OnControlMapperClosed);
  }
}

void SettingsManager::OnFrame() {
  if (!helpBubble || !helpBubble->IsActiveSelf()) return;
  // At 60 frames a second the grace is about 33 milliseconds. It is measured in real time, as is
  // the moment the help came up.
  const bool isSettled = Time::Real() - _helpShowTime > HELP_GRACE_FRAMES * Time::RealDelta();
  // A change of selection hides the help even within the grace, as the bubble belongs to the row
  // that was selected when it appeared.
  if ((isSettled && QELInput::AnyInput()) || EventSystem::Selected() != _helpedRow.Get())
    return HideHelp();
  PlaceHelp();  // the list may still be scrolling
}

// The rows

void SettingsManager::SetupUI() {
  // On a first launch each row stores its default as it is set up.
  const Preferences::Batch together;
  // The close button stands above the first row and is where navigation enters the list.
  Button& close = *settingsUI->cancelButton;
  Require<SettingsRows>().Begin(close);
  AddSoundRows();
  AddLanguageRows();
  AddGameplayRows();
  AddGraphicsRows();
  AddInputRows();
  AddPrivacyRows();
  Require<SettingsRows>().Finish();

  // A row that opens a side window is the default for as long as the player is on this screen.
  close.onClick.Subscribe(this, [this] { settingsUI->defaultButton = settingsUI->cancelButton; });
  HideHelp();
  if (deviceInfoText) deviceInfoText->SetText(DeviceInfo());
}

void SettingsManager::AddSoundRows() {
  Require<SettingsRows>().AddTitle("title_sound");
  for (const Volume& volume : VOLUMES) {
    // Captures the entry by copy, because the slider calls this long after the loop has ended.
    const auto apply = [volume](int value) { SetVolume(volume.parameter, volume.pref, value); };
    CreateSlider({volume.pref, MAX_VOLUME, MAX_VOLUME, volume.labelKey, apply, AsPercent});
  }
}

void SettingsManager::AddLanguageRows() {
  Require<SettingsRows>().AddTitle("ui_language");
  Button& button = Require<SettingsRows>().AddLanguageButton();
  button.onClick.Subscribe(this, &SettingsManager::OpenLanguageWindow);
  // Kept so that its caption can be renewed once a language has been picked.
  _langButton = button.Require<LanguageButton>();
}

void SettingsManager::AddGameplayRows() {
  Require<SettingsRows>().AddTitle("title_gameplay");
  // The order decides the columns: fast restart left, timer right, and so on. The fifth toggle is
  // left alone in its row, which the vehicle controls below then close.
  CreateToggle("fast_restart", PREF_FAST_RESTART, false, ToggleFastRestart);
  CreateToggle("timer", PREF_SHOW_TIMER, false, ShowTimer);
  CreateToggle("key_help", PREF_KEY_HELP, true, ToggleKeyHelp);
  CreateToggle("zavori_tips", PREF_ZAVORI_TIPS, true, ToggleZavoriTips);
  CreateToggle("show_network_stats", PREF_NETWORK_STATS, false, ToggleNetworkStats);
  AddVehicleControlsRow();
}

void SettingsManager::AddVehicleControlsRow() {
  const std::vector<Toggle*> toggles = Require<SettingsRows>().AddVehicleControls();
  // Holds its own references, because the vector of toggles is gone by the time one is pressed.
  const auto choose = [options =
                           std::vector<Ref<Toggle>>(toggles.begin(), toggles.end())](int mode) {
    // Each toggle's change event calls this function, so a notifying change would call it again
    // from within. Pressing the option that is already on simply turns it on again, so one is
    // always chosen.
    for (int i = 0; i < Count(options); ++i) options[i]->SetOnWithoutNotify(i == mode);
    ChangeVehicleControlType(mode);
  };
  for (int mode = 0; mode < Count(toggles); ++mode)
    toggles[mode]->onValueChanged.Subscribe(this, [choose, mode] { choose(mode); });
  // Applies the stored mode at once and marks its toggle. With three toggles, a stored 5 selects
  // the last.
  choose(Clamp(Preferences::GetInt(PREF_VEHICLE_CONTROLS), 0, Count(toggles) - 1));
}

void SettingsManager::AddGraphicsRows() {
  SettingsRows& rows = Require<SettingsRows>();
  rows.AddTitle("title_graphics1");
  const std::vector<Button*> presets = rows.AddGraphicPresets();
  // The first button of the template must be the one for quality and the second the one for
  // performance.
  presets[0]->onClick.Subscribe(this, [this] { UsePreset(Preset::Quality); });
  presets[1]->onClick.Subscribe(this, [this] { UsePreset(Preset::Performance); });

  rows.AddTitle("title_graphics2");
  // The levels index the table of shadow levels: the default, 1, gives hard shadows. The slider is
  // kept for the presets, like the shaders and motion blur controls.
  _shadowsSlider = CreateSlider({PREF_SHADOWS, 1, 2, "ui_shadows", ChangeShadowQuality, AsQuality});
  _shadersToggle =
      CreateToggle("fancy_shaders", PREF_FANCY_SHADERS, !Graphics::IsWindowDrawnInSoftware(),
                   [this](bool active) { ToggleFancyShaders(active); });
  CreateToggle("fps_counter", PREF_FPS_COUNTER, true, ToggleFPSCounter);
  _motionBlurSlider = CreateSlider(
      {PREF_MOTION_BLUR, 0, MAX_MOTION_BLUR, "ui_motion_blur", SetMotionBlurIntensity, AsBlur});
  // Index 2 gives 60 FPS by default, and 3 is the last entry of the table.
  CreateSlider({PREF_TARGET_FRAMERATE, 2, 3, "ui_framerate", SetTargetFramerate, AsFrameRate});
}

void SettingsManager::AddInputRows() {
  Require<SettingsRows>().AddTitle("title_inputs");
  CreateSlider(
      {PREF_CAMERA_SENSITIVITY, 1, 2, "ui_camera_sensitivity", ChangeCameraSensitivity, AsQuality});
  CreateToggle("invert_camera", PREF_INVERT_CAMERA, false, ToggleInvertedCamera);
  // The default is the one AreInputsHidden falls back on. The toggle is kept for UseGamepad.
  _hideInputsToggle =
      CreateToggle("hide_inputs", PREF_HIDE_INPUTS, !Desktop::IsHandheld(), ToggleHideInputs);
  ControlMapperRow::captionOfControl = LanguageManager::GetControlName;
  const Ref<Button> remap = Require<SettingsRows>().AddRemappingButton();
  remap->onClick.Subscribe(this, [this, remap] {
    // Makes the settings window come back to this button after remapping. The close button's
    // handler undoes it.
    settingsUI->defaultButton = remap;
    ShowControlMapper(true);
  });
}

void SettingsManager::AddPrivacyRows() {
  const Ref<ConsentManager> consent =
      AdsManager::instance ? AdsManager::instance->consentManager : nullptr;
  // Returns before the title is added, so that no empty section is left behind.
  if (!consent || !consent->ShouldDisplayPrivacySettings()) return;
  Require<SettingsRows>().AddTitle("title_privacy");
  Require<SettingsRows>().AddPrivacyButton().onClick.Subscribe(
      consent.Get(), &ConsentManager::ShowPrivacySettingsForm);
}

Slider& SettingsManager::CreateSlider(const SliderRow& row) {
  const Ref<Slider> slider = Require<SettingsRows>().AddSlider(row.pref);
  // The range is set first, so that the stored value is taken against this row's limits and not
  // the template's.
  slider->SetRange(0, static_cast<float>(row.maxValue));
  slider->SetValue(static_cast<float>(Preferences::GetInt(row.pref, row.defaultValue)));

  // Copies the row, since the one passed in is a temporary. The value is read from the slider each
  // time, so the label can also be rebuilt when nothing but the language has changed.
  const auto updateLabel = [slider, row] {
    Text& label = slider->GetObject().Child(SLIDER_LABEL_CHILD).Require<Text>();
    label.SetText(LanguageManager::GetText(row.labelKey) + ": " +
                  row.describe(RoundToInt(slider->Value())));
  };
  // Applying comes before labelling, because a label may report the state that results, as the
  // frame rate does.
  const auto onChange = [apply = row.apply, updateLabel](float value) {
    apply(RoundToInt(value));
    updateLabel();
  };
  // These labels join a translated word to a value, so SetLanguage has to rebuild them through
  // this list.
  _updateSliderLabelMethods.emplace_back(updateLabel);
  // Subscribed only after the stored value is in place. The direct call that follows then applies
  // it once, whether or not it differed from the template's value.
  slider->onValueChanged.Subscribe(this, onChange);
  onChange(slider->Value());
  return *slider;
}

Toggle& SettingsManager::CreateToggle(const std::string& text, const char* pref, bool defaultState,
                                      const std::function<void(bool)>& apply) {
  Toggle& toggle = Require<SettingsRows>().AddToggle(pref, "ui_" + text);
  // Set before the subscription, so that building the screen does not bring up a help bubble. The
  // stored state is applied by the direct call further down.
  toggle.SetOn(Preferences::GetInt(pref, defaultState) == 1);
  toggle.onValueChanged.Subscribe(this, [this, apply, text](bool isOn) {
    apply(isOn);
    ShowHelp("help_" + text);
  });
  apply(toggle.IsOn());
  return toggle;
}

// Works through the controls, so that the effect, the stored preference and the label follow as
// they do for the player. Quality gives soft shadows and 75% blur; performance turns both off.
void SettingsManager::UsePreset(Preset preset) {
  const bool isFancy = preset == Preset::Quality;
  _shadersToggle->SetOn(isFancy);
  _shadowsSlider->SetValue(isFancy ? 2 : 0);
  _motionBlurSlider->SetValue(isFancy ? 3 : 0);
  // A change of the shaders toggle brings up its help, which the player did not ask for here.
  HideHelp();
}

void SettingsManager::UseGamepad(bool hasGamepad) {
  // Off a handheld device the touch controls stay hidden even when there is no gamepad.
  _hideInputsToggle->SetOn(hasGamepad || !Desktop::IsHandheld());
  HideHelp();
}

void SettingsManager::ShowHelp(const std::string& newKey) {
  if (!helpBubble) return;
  helpBubble->SetActive(true);
  helpBubble->GetInChildren<TranslateUI>(Inactive::Include)->UpdateKey(newKey);
  PlaceHelp();
  // OnFrame compares the selection with this one and hides the help once they differ.
  _helpedRow = EventSystem::Selected();
  _helpShowTime = Time::Real();
}

void SettingsManager::PlaceHelp() {
  // Callers must have checked that there is a bubble.
  helpBubble->SetPosition({navManager->GetSelectionWorldPosition(), 0});
}

void SettingsManager::HideHelp() {
  if (helpBubble) helpBubble->SetActive(false);
}

// The windows

bool SettingsManager::IsMenuOpened() const { return settingsUI->GetObject().IsActive(); }

void SettingsManager::HideWindows() {
  settingsUI->ShowWindow(false);
  languageSelectWindow->ShowWindow(false);
}

void SettingsManager::SetLanguage(LanguageManager::Language newLanguage) {
  // The language changes first, because the loops below look their texts up anew.
  LanguageManager::SetLanguage(newLanguage);
  for (TranslateUI* text : FindAll<TranslateUI>()) text->UpdateText();
  for (const auto& updateLabel : _updateSliderLabelMethods) updateLabel();
  QELInput::UpdateInputMode();
}

void SettingsManager::OpenLanguageWindow() {
  // Set before the window opens, so that a choice made there leads back to the settings.
  languageSelectWindow->onLanguageSelectedCallback = [self = Ref(this)] {
    self->OnLanguageWindowClosed();
  };
  languageSelectWindow->ShowWindow(true);
  settingsUI->ShowWindow(false);
}

void SettingsManager::OnLanguageWindowClosed() {
  _langButton->UpdateButton();
  // Set before the window is shown again, so that the player returns to the row they left.
  settingsUI->defaultButton = _langButton->Require<Button>();
  settingsUI->ShowWindow(true);
}

void SettingsManager::ShowControlMapper(bool show) {
  // Leaves the flag alone, so IsControlMapperOpened stays false when there is nothing to open.
  if (!QELInput::instance || !QELInput::instance->controlMapper) return;
  // Closing the remapping screen comes back here through its event.
  if (std::exchange(_controlMapperOpened, show) == show) return;

  if (game) {
    game->SetRemovedPlayerUiRule("settings", show, /*forceExitPause=*/false);
    // In a game, closing goes back through the pause menu's options; on the title screen the main
    // menu does the same job.
    show ? settingsUI->ShowWindow(false) : game->pauseMenu->ShowOptions(true);
  } else if (MainMenuController* title = MainMenuController::instance) {
    title->ShowOptions(!show);
    title->saveMenu->SetActive(false);
  }
  // Closing by hand raises the closed event, which calls this method with false again. The flag is
  // already false by then, so that second call ends at the exchange. When the mapper closes
  // itself, the event makes the first call and restores the windows.
  show ? QELInput::instance->controlMapper->Open() : QELInput::CloseControlMapper();
}

}  // namespace Qel
