/*
 * Puts each setting into effect and stores it. A setter hands its value to the system that uses it
 * and writes the same choice to Preferences, where the settings rows read it back when they are
 * built. Settings with a few fixed levels go through Choose, which stores the index and not the
 * value behind it. The game, the timer and other objects of the scene may be absent, and then the
 * choice is still stored.
 */
#include "game/core/settings/SettingsManager.h"

#include "engine/app/App.h"
#include "engine/base/Lists.h"
#include "engine/content/Assets.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Storage.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/core/PostProcessingManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/save/SaveManager.h"
#include "game/menus/hud/VehicleInputsUI.h"
#include "game/menus/title/LanguageSelectWindow.h"
#include "game/online/overlay/MultiplayerUI.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/world/cages/KeyHelper.h"
#include "game/world/triggers/ZavoriTipTrigger.h"

namespace Qel {
namespace {

struct ShadowLevel {
  Shadows shadows;
  int resolution;
  float distance;
};

// Indexed by the stored level. The shadows slider runs from 0 to 2, so another entry here needs a
// higher maximum there.
constexpr ShadowLevel SHADOW_LEVELS[] = {
    {Shadows::None, 1024, 20}, {Shadows::Hard, 1024, 20}, {Shadows::Soft, 4096, 30}};
// The preference holds the index: 2 stands for 60. Reordering the table would change what players
// have already chosen.
constexpr int FRAME_RATES[] = {15, 30, 60, 120};
constexpr float CAMERA_SENSITIVITIES[] = {0.5f, 1, 2};
constexpr float FPS_COUNTER_OFF_SCREEN = -100;

using VehicleInputMode = VehicleInputsUI::VehicleInputMode;
// In the order of the toggles in the vehicle row, whose position is passed on as the mode.
constexpr VehicleInputMode VEHICLE_MODES[] = {VehicleInputMode::Normal, VehicleInputMode::Reversed,
                                              VehicleInputMode::Gyro};

/// Stores the level, brought into the table's range, and returns its entry.
template <class Table>
const auto& Choose(const Table& table, const char* pref, int level) {
  // For a table of three, 7 becomes 2 and -1 becomes 0. Clamping comes before storing, so that the
  // preference is also a valid index.
  level = Clamp(level, 0, Count(table) - 1);
  Preferences::SetInt(pref, level);
  return table[level];
}

/// While it is off, so that the renderer goes on counting as still scenery.
void SwapMaterial(Renderer& renderer, const std::shared_ptr<Material>& material) {
  // A renderer that was already off must stay off after the swap.
  const bool wasEnabled = renderer.IsEnabled();
  renderer.SetEnabled(false);
  renderer.SetMaterial(material);
  renderer.SetEnabled(wasEnabled);
}

}  // namespace

void SettingsManager::Describe(Type<SettingsManager>& type) {
  type.Field("settingsUI", &SettingsManager::settingsUI, Required)
      .Field("languageSelectWindow", &SettingsManager::languageSelectWindow, Required)
      .Field("helpBubble", &SettingsManager::helpBubble)
      .Field("deviceInfoText", &SettingsManager::deviceInfoText)
      .Field("fancyMaterials", &SettingsManager::fancyMaterials)
      .Field("fastMaterials", &SettingsManager::fastMaterials)
      .Operation("UseGamepad", &SettingsManager::UseGamepad);
}

void SettingsManager::SetVolume(const AudioParam& parameter, const std::string& pref, int volume) {
  // The cast comes before the division, so 50 gives 0.5 where whole numbers would give 0.
  Audio::SetGlobalParam(parameter, static_cast<float>(volume) / MAX_VOLUME);
  Preferences::SetInt(pref, volume);
}

void SettingsManager::ChangeShadowQuality(int newQuality) {
  const ShadowLevel& level = Choose(SHADOW_LEVELS, PREF_SHADOWS, newQuality);
  for (Light* sun : Light::Suns()) {
    // A level without shadows overrules the player's choice, while outside a game the choice
    // stands. The preference keeps what was asked for either way.
    sun->shadows = !game || game->doesLevelHaveShadows ? level.shadows : Shadows::None;
    sun->shadowResolution = level.resolution;
    sun->shadowDistance = level.distance;
  }
}

// Works by position: a material found at index 3 of the replaced list gives way to index 3 of the
// wanted one. Renderers with other materials are left alone, and so are those already swapped,
// which makes a repeated call harmless to them.
void SettingsManager::ToggleFancyShaders(bool active) {
  const auto& replaced = active ? fastMaterials : fancyMaterials;
  const auto& wanted = active ? fancyMaterials : fastMaterials;
  for (Renderer* renderer : FindAll<Renderer>()) {
    const int index = IndexOf(replaced, renderer->SharedMaterial());
    if (HasIndex(wanted, index)) SwapMaterial(*renderer, wanted[index]);
  }
  Graphics::SetQuality(active ? Quality::High : Quality::Low);
  Preferences::SetInt(PREF_FANCY_SHADERS, active);
}

void SettingsManager::ToggleFPSCounter(bool active) {
  // The counter is moved 100 units down and not switched off.
  if (game && game->fpsDisplay)
    game->fpsDisplay->GetRect().SetAnchoredPosition({0, active ? 0 : FPS_COUNTER_OFF_SCREEN});
  Preferences::SetInt(PREF_FPS_COUNTER, active);
}

void SettingsManager::SetMotionBlurIntensity(int level) {
  level = Clamp(level, 0, MAX_MOTION_BLUR);
  // Level 3 of 4 gives 0.75.
  if (postProcessingManager)
    postProcessingManager->SetMotionBlurIntensity(static_cast<float>(level) / MAX_MOTION_BLUR);
  Preferences::SetInt(PREF_MOTION_BLUR, level);
}

void SettingsManager::SetTargetFramerate(int level) {
  App::SetTargetFrameRate(Choose(FRAME_RATES, PREF_TARGET_FRAMERATE, level));
}

// The rate now in force, not the stored index. The label of the frame rate slider is made from it.
int SettingsManager::GetTargetFramerate() { return App::TargetFrameRate(); }

void SettingsManager::ChangeCameraSensitivity(int newSensitivity) {
  CameraController::cameraDragSensitivity =
      Choose(CAMERA_SENSITIVITIES, PREF_CAMERA_SENSITIVITY, newSensitivity);
}

void SettingsManager::ToggleInvertedCamera(bool active) {
  CameraController::invertCamera = active;
  Preferences::SetInt(PREF_INVERT_CAMERA, active);
}

void SettingsManager::ToggleHideInputs(bool active) {
  // Stored first, so that AreInputsHidden already gives the new answer while the calls below run.
  Preferences::SetInt(PREF_HIDE_INPUTS, active);
  if (game) game->ToggleHideInputs(active);
  QELInput::UpdateInputMode();
}

bool SettingsManager::AreInputsHidden() {
  // The fallback must match the default of the "hide_inputs" row: hidden unless the device is
  // handheld.
  return Preferences::GetInt(PREF_HIDE_INPUTS, !Desktop::IsHandheld()) != 0;
}

void SettingsManager::ToggleFastRestart(bool active) {
  // A speedrun save holds the effect back but not the preference, which keeps the player's own
  // choice for other saves.
  GameManager::fastRestart = active && !SaveManager::isPlayingOnSpeedrunSave;
  Preferences::SetInt(PREF_FAST_RESTART, active);
}

void SettingsManager::ShowTimer(bool show) {
  if (TimerManager::instance) TimerManager::instance->ShowTimer(show);
  Preferences::SetInt(PREF_SHOW_TIMER, show);
}

bool SettingsManager::IsTimerEnabled() { return Preferences::GetInt(PREF_SHOW_TIMER) != 0; }

void SettingsManager::ToggleKeyHelp(bool toggle) {
  if (KeyHelper::instance) KeyHelper::instance->ToggleHelp(toggle);
  Preferences::SetInt(PREF_KEY_HELP, toggle);
}

void SettingsManager::ToggleZavoriTips(bool active) {
  ZavoriTipTrigger::activated = active;
  Preferences::SetInt(PREF_ZAVORI_TIPS, active);
}

void SettingsManager::ToggleNetworkStats(bool active) {
  MultiplayerUI::ShowNetworkStats(active);
  Preferences::SetInt(PREF_NETWORK_STATS, active);
}

void SettingsManager::ChangeVehicleControlType(int inputMode) {
  // Set before the controls are refreshed below. Controls that are disabled at the moment are not
  // touched, so changing the setting does not bring them up.
  VehicleInputsUI::preferredVehicleInputMode =
      Choose(VEHICLE_MODES, PREF_VEHICLE_CONTROLS, inputMode);
  VehicleInputsUI* controls = game ? game->vehicleInputUI.Get() : nullptr;
  if (localPlayer && controls && controls->currentMode != VehicleInputMode::Disabled)
    controls->SetInputModeAuto(localPlayer->IsInVehicle());
}

}  // namespace Qel
