// The keeper of the player's preferences, reached as `settings`. Each one is applied when its row
// of the settings screen is built, at the start of every scene, and again whenever that row
// changes. The screen itself is in SettingsScreen.cpp.
#pragma once

#include "engine/audio/Audio.h"
#include "game/core/QelBehaviour.h"
#include "game/core/text/LanguageManager.h"

namespace Qel {

class Button;
class LanguageButton;
class LanguageSelectWindow;
class Slider;
class Text;
class Toggle;
class UIWindow;
struct Material;

class SettingsManager : public QelBehaviour {
 public:
  // The volumes' keys are in the table of SettingsScreen.cpp.
  static constexpr const char* PREF_FAST_RESTART = "speedrunMode";
  static constexpr const char* PREF_SHOW_TIMER = "showTimer";
  static constexpr const char* PREF_KEY_HELP = "keyHelp";
  static constexpr const char* PREF_ZAVORI_TIPS = "zavoriTips";
  static constexpr const char* PREF_NETWORK_STATS = "networkStats";
  static constexpr const char* PREF_VEHICLE_CONTROLS = "vehicleControls";
  static constexpr const char* PREF_SHADOWS = "shadows";
  static constexpr const char* PREF_FANCY_SHADERS = "shaders";
  static constexpr const char* PREF_FPS_COUNTER = "fpscounter";
  static constexpr const char* PREF_MOTION_BLUR = "motion_blur";
  static constexpr const char* PREF_TARGET_FRAMERATE = "framerate";
  static constexpr const char* PREF_CAMERA_SENSITIVITY = "cameraSensitivity";
  static constexpr const char* PREF_INVERT_CAMERA = "invertCamera";
  static constexpr const char* PREF_HIDE_INPUTS = "hideInputs";

  enum class Preset { Quality, Performance };

  static void Describe(Type<SettingsManager>& type);
  void OnCreate() override { settings = this; }
  void OnStart() override;
  void OnFrame() override;

  // Each of these takes effect and stores its preference. A level out of range gives the nearest.

  /// 0..100
  static void SetVolume(const AudioParam& parameter, const std::string& pref, int volume);
  static void ChangeShadowQuality(int newQuality);
  /// Also chooses the renderer's quality.
  void ToggleFancyShaders(bool active);
  static void ToggleFPSCounter(bool active);
  static void SetMotionBlurIntensity(int level);
  static void SetTargetFramerate(int level);
  static void ChangeCameraSensitivity(int newSensitivity);
  static void ToggleInvertedCamera(bool active);
  static void ToggleHideInputs(bool active);
  static void ToggleFastRestart(bool active);
  static void ShowTimer(bool show);
  static void ToggleKeyHelp(bool toggle);
  static void ToggleZavoriTips(bool active);
  static void ToggleNetworkStats(bool active);
  static void ChangeVehicleControlType(int inputMode);

  static bool AreInputsHidden();
  static bool IsTimerEnabled();
  static void TryShowTimer() { ShowTimer(IsTimerEnabled()); }
  static int GetTargetFramerate();

  // The screen

  void UsePreset(Preset preset);
  /// A player with a gamepad needs no touch controls.
  void UseGamepad(bool hasGamepad);
  void SetLanguage(LanguageManager::Language newLanguage);
  void OpenLanguageWindow();
  void ShowControlMapper(bool show);
  void ShowHelp(const std::string& newKey);
  /// The settings window, and the language window that may stand in for it.
  void HideWindows();
  bool IsMenuOpened() const;
  bool IsControlMapperOpened() const { return _controlMapperOpened; }

  Ref<UIWindow> settingsUI;
  Ref<LanguageSelectWindow> languageSelectWindow;

 private:
  static constexpr int MAX_VOLUME = 100;
  static constexpr int MAX_MOTION_BLUR = 4;

  struct SliderRow {
    const char* pref;
    int defaultValue;
    int maxValue;
    const char* labelKey;
    std::function<void(int)> apply;
    /// The words after the label, for the value that has just been applied.
    std::string (*describe)(int value);
  };

  void SetupUI();
  void AddSoundRows();
  void AddLanguageRows();
  void AddGameplayRows();
  void AddVehicleControlsRow();
  void AddGraphicsRows();
  void AddInputRows();
  void AddPrivacyRows();
  Slider& CreateSlider(const SliderRow& row);
  /// The label is the text of "ui_" + `text`, and the help that of "help_" + `text`.
  Toggle& CreateToggle(const std::string& text, const char* pref, bool defaultState,
                       const std::function<void(bool)>& apply);
  void OnLanguageWindowClosed();
  void OnControlMapperClosed() { ShowControlMapper(false); }
  void PlaceHelp();
  void HideHelp();

  Ref<Object> helpBubble;
  Ref<Text> deviceInfoText;
  // Counterparts stand at the same index.
  std::vector<std::shared_ptr<Material>> fancyMaterials;
  std::vector<std::shared_ptr<Material>> fastMaterials;

  std::vector<std::function<void()>> _updateSliderLabelMethods;
  Ref<LanguageButton> _langButton;
  Ref<Slider> _shadowsSlider;
  Ref<Slider> _motionBlurSlider;
  Ref<Toggle> _shadersToggle;
  Ref<Toggle> _hideInputsToggle;
  Ref<Object> _helpedRow;
  float _helpShowTime = 0;  // real time
  bool _controlMapperOpened = false;
};

}  // namespace Qel
