/*
 * Runs the title screen from the camera's flight to the start of a game, as steps that are often
 * started by the end of a fade or a camera move. A press ends the opening, the queued first-run
 * windows follow one by one, and then comes the slot menu or, on a first run, the game. Choosing a
 * slot makes it the save manager's current one, and the card, starting and deleting all work on
 * that shared state. UpdateBears changes it too and leaves slot 0 current, so it must come after
 * any use of the chosen slot.
 */
#include "game/menus/title/MainMenuController.h"

#include "engine/app/App.h"
#include "engine/base/Lists.h"
#include "engine/base/Strings.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/world/Type.h"
#include "game/camera/cinematic/CinematicTrigger.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/progression/BearsData.h"
#include "game/core/save/SaveManager.h"
#include "game/core/settings/SettingsManager.h"
#include "game/core/ui/UINavManager.h"
#include "game/core/ui/UIWindow.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/levels/hub/HubManager.h"
#include "game/menus/title/LanguageSelectWindow.h"
#include "game/menus/title/SelectedSaveUI.h"
#include "game/player/input/QELInput.h"
#include "game/services/AdsManager.h"
#include "game/services/ConsentManager.h"
#include "game/services/GamesServiceLoginButton.h"
#include "game/sound/SoundSourceInstance.h"

namespace Qel {
namespace {

using AuthenticationState = GamesServiceManager::AuthenticationState;

// 0 marks a first run. GoToSaveSelectScreen stores 1 just before it starts the game, so an
// onboarding broken off earlier is shown again.
constexpr const char* PREF_STARTED = "started";
// UpdateBears visits slots 0 to 2, so the bears' group and the save menu each need a child for
// every one of them.
constexpr int SLOT_COUNT = 3;
constexpr float DIM_STAR_ALPHA = 0.125f;
// Entry i turns child i of the loading screen, so a further speed needs a further child. In a
// frame of 0.02 s the first turns 4 degrees and the second 3 degrees the other way.
constexpr float SPINNER_SPEEDS[] = {200, -150};  // degrees a second
constexpr float OPENING_VOLUME = 0.2f;

// Seconds
constexpr float SOUND_FADE_TIME = 1.5f;
constexpr float FLY_IN_TIME = 2;
constexpr float SPLASH_TURN_TIME = 1;
constexpr float SPLASH_FLY_IN_DELAY = 0.5f;
constexpr float LOGO_FADE_TIME = 0.5f;
constexpr float LOGO_SHRINK_TIME = 0.5f;
constexpr float SCREEN_FADE_TIME = 0.4f;
constexpr float FIRST_SELECTION_DELAY = 0.2f;
constexpr float TO_SLOT_TIME = 0.75f;
constexpr float FROM_SLOT_TIME = 0.5f;

// The hub, the intro, the credits and the reload of the menu are all loaded through here, so they
// share the transition and the saving of coins.
void Load(const std::string& scene) {
  LevelLoader::LoadLevel(scene, 0, /*useTransition=*/true, /*saveCoins=*/true);
}

}  // namespace

void MainMenuController::Describe(Type<MainMenuController>& type) {
  using Self = MainMenuController;
  type.Field("canvas", &Self::canvas, Required)
      .Field("mainCamera", &Self::mainCamera, Required)
      .Field("saveMenu", &Self::saveMenu, Required)
      .Field("startMenu", &Self::startMenu, Required)
      .Field("selectedSaveUI", &Self::selectedSaveUI, Required)
      .Field("logo", &Self::logo, Required)
      .Field("options", &Self::options, Required)
      .Field("versionText", &Self::versionText, Required)
      .Field("onboardingMenu", &Self::onboardingMenu)
      .Field("onboardingLanguageButton", &Self::onboardingLanguageButton)
      .Field("onboardingGamepadToggle", &Self::onboardingGamepadToggle)
      .Field("consentMenu", &Self::consentMenu)
      .Field("soundSourceTemplate", &Self::soundSourceTemplate)
      .Field("cameraSplashStart", &Self::cameraSplashStart, Required)
      .Field("cameraStart", &Self::cameraStart, Required)
      .Field("cameraEnd", &Self::cameraEnd, Required)
      .Field("introCameraMoveDuration", &Self::introCameraMoveDuration)
      .Field("splashScreenTransitionMask", &Self::splashScreenTransitionMask, Required)
      .Field("bearsGroup", &Self::bearsGroup, Required)
      .Field("bearCameraAnchors", &Self::bearCameraAnchors, Required)
      .Field("gamesServiceWindow", &Self::gamesServiceWindow, Required)
      .Field("loginButtons", &Self::loginButtons)
      .Field("cloudButton", &Self::cloudButton, Required)
      .Field("saveButton", &Self::saveButton, Required)
      .Field("gamesServiceLoadingScreen", &Self::gamesServiceLoadingScreen, Required)
      .Field("cloudErrorWindow", &Self::cloudErrorWindow)
      .Field("quitDialog", &Self::quitDialog, Required)
      .Field("quitButton", &Self::quitButton, Required);

  type.Operation("OpenLanguageSelection", &Self::OpenLanguageSelection)
      .Operation("ShowConsentForm", &Self::ShowConsentForm)
      .Operation("GoToNextWindowInQueue", &Self::GoToNextWindowInQueue)
      .Operation("SelectSave", &Self::SelectSave)
      .Operation("CloseLoadWindow", &Self::CloseLoadWindow)
      .Operation("StartSave", &Self::StartSave)
      .Operation("DeleteSave", &Self::DeleteSave)
      .Operation("ShowOptions", &Self::ShowOptions)
      .Operation("PlayCredits", &Self::PlayCredits)
      .Operation("ExitGame", &Self::ExitGame)
      .Operation("ShowQuitDialog", &Self::ShowQuitDialog)
      .Operation("ShowGamesServiceWindow", &Self::ShowGamesServiceWindow)
      .Operation("GamesServiceLogin", &Self::GamesServiceLogin)
      .Operation("GamesServiceSaveToCloud", &Self::GamesServiceSaveToCloud)
      .Operation("GamesServiceShowCloudSaves", &Self::GamesServiceShowCloudSaves)
      .Operation("CloseCloudLoadFailed", &Self::CloseCloudLoadFailed);
}

// The opening

void MainMenuController::AwakeAfterSingleton() {
  IntroCameraMove();
  TimerManager::ResetSpeedrunModeData();
  Audio::SetListenerVolume(0);
  // A speed-run save ends with the return to the title screen. It has to be deleted before
  // UpdateBears runs, which makes slot 0 current and would turn the delete on the wrong slot.
  if (SaveManager::isPlayingOnSpeedrunSave) {
    SaveManager::DeleteCurrentSave();
    SaveManager::isPlayingOnSpeedrunSave = false;
  }
}

void MainMenuController::OnStart() {
  _isDoingOnboarding = Preferences::GetInt(PREF_STARTED) == 0;
  // Only a first run takes over the system's language; later runs must keep what the player chose.
  if (_isDoingOnboarding) settings->SetLanguage(LanguageManager::GetSystemLanguage());

  startMenu->SetActive(true);
  saveMenu->SetActive(false);
  selectedSaveUI->GetObject().SetActive(false);
  settings->languageSelectWindow->ShowWindow(false);
  // These three windows are not marked Required in Describe, so each is tested before use.
  for (UIWindow* window : {onboardingMenu.Get(), consentMenu.Get(), cloudErrorWindow.Get()}) {
    if (window) window->ShowWindow(false);
  }
  // The listener was muted on waking. The sound comes in at 0.2 and is at full volume after 1.5 s,
  // before the camera arrives.
  Tweens::Value(*this, OPENING_VOLUME, 1, SOUND_FADE_TIME, Audio::SetListenerVolume)
      .SetEase(Ease::InQuad);
  UpdateBears();
  UpdateVersionText();
  SetGamesServiceLoginButtonsState(GamesServiceManager::GetUserAuthenticationState());
}

void MainMenuController::OnFrame() {
  // OnLogoScreenEnd clears the flag, so a press that lasts several frames ends the opening only
  // once.
  if (_canEndOpening && QELInput::AnyButton()) OnLogoScreenEnd();
  // A window that the same press has just closed was open in the frame before.
  const bool isWindowOpen = UIWindow::GetLastActiveWindow(nullptr) != nullptr;
  if (saveMenu->IsActiveSelf() && !isWindowOpen && !_wasWindowOpen && QELInput::PressCancel())
    BackToOpening();
  _wasWindowOpen = isWindowOpen;
  if (!gamesServiceLoadingScreen->IsActiveSelf()) return;
  for (int i = 0; i < Count(SPINNER_SPEEDS); ++i)
    gamesServiceLoadingScreen->Child(i).Rotate(Euler(0, 0, SPINNER_SPEEDS[i] * Time::Delta()));
}

void MainMenuController::IntroCameraMove() {
  Object& camera = *mainCamera;
  splashScreenTransitionMask->SetActive(transitionFromSplashScreen);
  if (!transitionFromSplashScreen) {
    // Without a splash screen the camera already has its final rotation and only travels.
    camera.SetPose(cameraSplashStart->Position(), cameraStart->Rotation());
    MoveCamera(*cameraStart, FLY_IN_TIME);
    Tweens::After(*this, FLY_IN_TIME, [this] { EnableInteraction(); });
    // The delay of 2 - 0.5 = 1.5 s has the logo fully visible at 2 s, just as the camera arrives
    // and presses begin to count.
    FadeUI(0, 1, LOGO_FADE_TIME, FLY_IN_TIME - LOGO_FADE_TIME);
    return;
  }
  camera.SetPose(cameraSplashStart->Position(), cameraSplashStart->Rotation());
  // Turn and flight overlap: the turn runs from 0 to 1 s, the flight from 0.5 to 2.5 s. MoveCamera
  // cannot do this, as it gives both the same duration and no delay.
  Tweens::Rotate(camera, cameraStart->Rotation(), SPLASH_TURN_TIME).SetEase(Ease::OutCubic);
  Tweens::Move(camera, cameraStart->Position(), FLY_IN_TIME)
      .SetDelay(SPLASH_FLY_IN_DELAY)
      .SetEase(Ease::InOutCubic)
      .OnComplete(this, [this] {
        splashScreenTransitionMask->SetActive(false);
        // The flag is static and outlives this object, so without the reset the next visit would
        // play the splash flight again.
        transitionFromSplashScreen = false;
        EnableInteraction();
      });
  FadeUI(0, 1, LOGO_FADE_TIME, SPLASH_FLY_IN_DELAY + FLY_IN_TIME);
}

void MainMenuController::EnableInteraction() {
  _canEndOpening = true;
  canvas->interactable = true;
}

// The first run

void MainMenuController::OnLogoScreenEnd() {
  // The order of the pushes is the order on screen: onboarding, with its choice of language, comes
  // before the consent window.
  if (_isDoingOnboarding)
    _startWindowsQueue.push({onboardingMenu, [this] { OnShowOnboardingScreen(); }});
  if (ConsentManager::IsConsentRequired()) _startWindowsQueue.push({consentMenu, nullptr});
  _canEndOpening = false;
  Tweens::Scale(*logo, 0, LOGO_SHRINK_TIME).SetEase(Ease::InBack);
  GoToNextWindowInQueue();
}

// Hides the window that is up, then takes entries from the queue until one has a window, and fades
// the canvas out before showing it. The return leaves the other entries for the next call, such as
// the one made when the consent form is done. With an empty queue, as on an ordinary start, the
// way leads straight on to the slots.
void MainMenuController::GoToNextWindowInQueue() {
  if (_currentStartWindow) _currentStartWindow->ShowWindowAnimated(false);
  while (!_startWindowsQueue.empty()) {
    const ShowMenuCommand command = _startWindowsQueue.front();
    _startWindowsQueue.pop();
    if (!command.window) continue;
    FadeUI(1, 0, SCREEN_FADE_TIME).OnComplete(this, [this, command] { ShowStartWindow(command); });
    return;
  }
  GoToSaveSelectScreen();
}

void MainMenuController::ShowStartWindow(const ShowMenuCommand& command) {
  // The fade has left the canvas at alpha 0. The start menu is switched off first, or restoring
  // the alpha would bring it back into view.
  startMenu->SetActive(false);
  canvas->alpha = 1;
  _currentStartWindow = command.window;
  command.window->ShowWindowAnimated(true);
  if (command.onStartAction) command.onStartAction();
}

void MainMenuController::OnShowOnboardingScreen() {
  onboardingLanguageButton->UpdateButton();
  onboardingGamepadToggle->SetOn(QELInput::IsAnyGamepadConnected());
}

void MainMenuController::OpenLanguageSelection() {
  // The onboarding window makes room here and is brought back by OnLanguageChanged once a language
  // has been chosen.
  onboardingMenu->ShowWindow(false);
  LanguageSelectWindow& window = *settings->languageSelectWindow;
  window.onLanguageSelectedCallback = [self = Ref(this)] { self->OnLanguageChanged(); };
  window.ShowWindow(true);
}

void MainMenuController::OnLanguageChanged() {
  if (_isDoingOnboarding) {
    onboardingMenu->ShowWindow(true);
    // SelectLanguage stores the new language before it calls back, so the button can already show
    // it.
    onboardingLanguageButton->UpdateButton();
  }
  UpdateVersionText();
}

void MainMenuController::ShowConsentForm() {
  // The form may finish after this menu is gone, so the callback holds a reference and tests it
  // before use.
  AdsManager::instance->consentManager->ShowRequiredConsentForm([self = Ref(this)] {
    if (self) self->GoToNextWindowInQueue();
  });
}

// The slots

void MainMenuController::GoToSaveSelectScreen() {
  // A first run skips the choice of a slot. Slot 0 has been current since UpdateBears ran in
  // OnStart, and it is started at once.
  if (_isDoingOnboarding) {
    Preferences::SetInt(PREF_STARTED, 1);
    return StartSave();
  }
  MoveCamera(*cameraEnd, introCameraMoveDuration);
  navManager->UnSelect();
  // The menus are swapped in FinishSetup, when the canvas has faded to 0 and the change cannot be
  // seen.
  FadeUI(1, 0, SCREEN_FADE_TIME).OnComplete(this, [this] { FinishSetup(); });
}

void MainMenuController::FinishSetup() {
  saveMenu->SetActive(true);
  startMenu->SetActive(false);
  FadeUI(0, 1, SCREEN_FADE_TIME);
  navManager->SetSelectedObject(&saveMenu->Child(0), FIRST_SELECTION_DELAY);
}

// Undoes the way in: the logo, shrunk to 0 by OnLogoScreenEnd, grows back to 1 while the camera
// returns to its place under it. The selection is dropped because the slot buttons are hidden.
void MainMenuController::BackToOpening() {
  saveMenu->SetActive(false);
  startMenu->SetActive(true);
  navManager->UnSelect();
  Tweens::Scale(*logo, 1, LOGO_SHRINK_TIME).SetEase(Ease::OutBack);
  MoveCamera(*cameraStart, introCameraMoveDuration);
  // Not at once, or the press that came back would also leave again.
  Tweens::After(*this, introCameraMoveDuration, [this] { EnableInteraction(); });
}

void MainMenuController::ExitGame() { App::Quit(); }

void MainMenuController::ShowQuitDialog(bool show) {
  quitDialog->ShowWindowAnimated(show);
  if (!show) navManager->SetSelectedObject(quitButton.Get(), 0.0f);
}

void MainMenuController::SelectSave(int id) {
  // The slot must be current before the card is shown, since ShowUI fills the card from the
  // current save. The id is also the child index of the camera's anchor.
  SaveManager::SetCurrentSave(id);
  selectedSaveUI->ShowUI(true);
  saveMenu->SetActive(false);
  MoveCamera(bearCameraAnchors->Child(id), TO_SLOT_TIME);
  // What the last slot played has left behind.
  HubManager::respawnPoint.clear();
  CinematicTrigger::alreadyPlayed.clear();
}

void MainMenuController::CloseLoadWindow() {
  selectedSaveUI->ShowUI(false);
  saveMenu->SetActive(true);
  // The selection returns to the slot that was open, which works only while that slot is still the
  // current one.
  SelectSlotButton(SaveManager::GetCurrentSaveID());
  MoveCamera(*cameraEnd, FROM_SLOT_TIME);
}

void MainMenuController::StartSave() {
  // A second press while a level loads must not clear the save or start another load.
  if (LevelLoader::isLoading) return;
  Audio::SetListenerVolume(1);
  if (!SaveManager::GetCurrentSave().IsSaveEmpty()) return Load("hub");

  SaveManager::DeleteCurrentSave();
  // The card offers its toggle for an empty slot only, so the choice is read only on this path. On
  // a first run the card has not been shown, and the toggle still has its initial state.
  SaveManager::isPlayingOnSpeedrunSave = selectedSaveUI->IsSpeedrunChosen();
  if (SaveManager::isPlayingOnSpeedrunSave) SaveManager::CopySkin();
  Load("intro");
}

void MainMenuController::DeleteSave() {
  SaveManager::DeleteCurrentSave();
  // This has to come before UpdateBears, which makes slot 0 current. After deleting slot 2, the
  // other order would put the selection on slot 0.
  CloseLoadWindow();
  UpdateBears();
}

void MainMenuController::UpdateBears() {
  constexpr int MEDAL_COUNT = BearsData::GetBearCount() + 1;  // the hive has one too
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    // Outfits and medals are both read from the current slot.
    SaveManager::SetCurrentSave(slot);
    if (auto* cosmetics = bearsGroup->Child(slot).GetInChildren<BearCosmetics>())
      cosmetics->SetupPlayer();
    const SaveGame& save = SaveManager::GetCurrentSave();
    // The stars stand for the final boss beaten, all bears saved, and a gold medal for every bear
    // and the hive.
    ShowStar(slot, 0, save.HasBeatenFinalBoss());
    ShowStar(slot, 1, save.GetTotalSavedBearsCount() == BearsData::GetBearCount());
    ShowStar(slot, 2, save.GetTotalGoldMedalCount() == MEDAL_COUNT);
  }
  // Whichever slot was current before, slot 0 is afterwards; a first run relies on this when it
  // starts a game without a choice.
  SaveManager::SetCurrentSave(0);
}

// Stars 0 to 2 are children 1 to 3 of the slot's button, hence the + 1. A star not yet earned is
// dimmed to an alpha of 0.125 rather than hidden.
void MainMenuController::ShowStar(int slot, int star, bool show) {
  saveMenu->Child(slot).Child(star + 1).Require<Image>().color =
      COLOR_WHITE.WithAlpha(show ? 1 : DIM_STAR_ALPHA);
}

void MainMenuController::ShowOptions(bool show) {
  options->SetActive(show);
  // With the save menu inactive, OnFrame does not take a cancel in the options for a step back to
  // the opening.
  saveMenu->SetActive(!show);
  if (show) return settings->settingsUI->ShowWindow(true);
  SelectSlotButton(0);
  UpdateVersionText();  // the language may have changed
}

void MainMenuController::PlayCredits() { Load("credits"); }
void MainMenuController::ReloadMenu() { Load("save_select"); }

// The games service

void MainMenuController::SetGamesServiceLoginButtonsState(AuthenticationState state) {
  for (GamesServiceLoginButton* button : Living(loginButtons)) button->SetButtonState(state);
  // The cloud needs a signed-in user, so its buttons are off while signed out and also while a
  // login is under way.
  EnableCloudButtons(state == AuthenticationState::LoggedIn);
}

// Puts only the login buttons into their loading state; the spinner is switched by
// SetGamesServiceLoading.
void MainMenuController::ShowGamesServiceLoadingScreen() {
  SetGamesServiceLoginButtonsState(AuthenticationState::Loading);
}

void MainMenuController::ShowGamesServiceLoginFeedback(bool success) {
  SetGamesServiceLoginButtonsState(success ? AuthenticationState::LoggedIn
                                           : AuthenticationState::LoggedOut);
}

void MainMenuController::EnableCloudButtons(bool enable) {
  cloudButton->SetInteractable(enable);
  saveButton->SetInteractable(enable);
}

void MainMenuController::SetGamesServiceLoading(bool isLoading) {
  gamesServiceLoadingScreen->SetActive(isLoading);
}

void MainMenuController::ShowGamesServiceWindow(bool show) {
  Log::Info("{} the games service's window", show ? "Showing" : "Hiding");
  gamesServiceWindow->ShowWindowAnimated(show);
  // Until the window has taken the selection, a press must not reach the menu behind it.
  show ? navManager->UnSelect() : SelectSlotButton(0);
}

void MainMenuController::GamesServiceLogin() {
  Log::Info("Signing in to the games service");
  if (GamesServiceManager::instance) GamesServiceManager::instance->LoginToGamesServiceManually();
}

void MainMenuController::GamesServiceSaveToCloud() {
  Log::Info("Saving to the cloud");
  if (GamesServiceManager::instance) GamesServiceManager::instance->SaveToCloud();
}

void MainMenuController::GamesServiceShowCloudSaves() {
  Log::Info("Listing the saves in the cloud");
  if (GamesServiceManager::instance) GamesServiceManager::instance->ShowSaveUI();
}

void MainMenuController::ShowCloudLoadFailed() {
  Log::Warning("The chosen cloud save could not be loaded");
  gamesServiceWindow->ShowWindow(false);
  if (cloudErrorWindow) cloudErrorWindow->ShowWindow(true);
}

void MainMenuController::CloseCloudLoadFailed() {
  if (cloudErrorWindow) cloudErrorWindow->ShowWindow(false);
  SelectSlotButton(0);
}

// Small steps

void MainMenuController::UpdateVersionText() {
  // The translated text carries the mark {code} where the version goes, so each language can place
  // it to suit its own wording.
  versionText->SetText(
      ReplaceAll(LanguageManager::GetText("ui_version"), "{code}", App::Version()));
}

void MainMenuController::SelectSlotButton(int slot) {
  navManager->SetSelectedObject(&saveMenu->Child(slot));
}

// Fades the whole canvas and returns the tween, so that a caller can attach the next step to its
// end. The earlier fade is killed because two would pull at the same alpha: after a splash screen,
// presses count from 2.5 s while the logo fades in until 3 s.
Tween MainMenuController::FadeUI(float from, float to, float duration, float delay) {
  Tweens::Kill(*canvas);
  return Tweens::Fade(*canvas, to, duration).From(from).SetDelay(delay);
}

// Takes only position and rotation from the pose object. Killing the running move matters when a
// card is closed at once: the way to a slot takes 0.75 s and would still be pulling against the
// way back.
void MainMenuController::MoveCamera(const Object& pose, float duration) {
  Object& camera = *mainCamera;
  Tweens::Kill(camera);
  Tweens::Move(camera, pose.Position(), duration).SetEase(Ease::InOutQuad);
  Tweens::Rotate(camera, pose.Rotation(), duration).SetEase(Ease::InOutQuad);
}

SoundSourceInstance* MainMenuController::Create2DSoundEvent(const AudioEvent& soundEvent) {
  if (!soundEvent || !soundSourceTemplate) return nullptr;
  SoundSourceInstance& source = Instantiate(*soundSourceTemplate, VEC_ZERO, NO_ROTATION);
  source.PostEventAndDestroySource(soundEvent);
  return &source;
}

}  // namespace Qel
