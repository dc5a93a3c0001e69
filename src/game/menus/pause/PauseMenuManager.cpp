/*
 * Runs the pause menu: its opening and closing, the dialogs over its main screen, and the actions
 * behind its buttons. EnablePauseMenu is the way in and out; it activates the object, sets up the
 * screen through Open or Close, starts the fade routine and raises the toggle event. ShowDialog
 * swaps the main screen for a dialog and back, keeping _dialogWindowOpened in step. Restarting and
 * leaving ask for confirmation only when coins of the current run are at stake.
 */
#include "game/menus/pause/PauseMenuManager.h"

#include <fmt/core.h>

#include "engine/base/Lists.h"
#include "engine/content/Settings.h"
#include "engine/platform/Desktop.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/PhotoModeManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveManager.h"
#include "game/core/settings/SettingsManager.h"
#include "game/core/text/TranslateUI.h"
#include "game/core/ui/UINavManager.h"
#include "game/core/ui/UIWindow.h"
#include "game/levels/arcade/ArcadeManager.h"
#include "game/levels/missions/MissionManager.h"
#include "game/menus/windows/LevelProgressionUI.h"
#include "game/menus/windows/PlayerListUI.h"
#include "game/menus/windows/ShownWhenLinkSet.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/player/input/QELInput.h"
#include "game/services/GamesServiceManager.h"

namespace Qel {
namespace {

using LevelType = GameManager::LevelType;

constexpr float CLOSED_SCALE = 0.9f;
constexpr float FOLD_TIME = 0.15f;  // seconds

// Decides whether leaving or restarting needs a question. Without a CoinsManager instance there is
// nothing to lose.
bool HasCoinsInThisRun() {
  return CoinsManager::instance && CoinsManager::instance->GetCurrentCoinCount() > 0;
}

/// Opens a panel out from no height, or flattens it and hides it.
void Unfold(UIWindow& panel, bool unfold) {
  Object& object = panel.GetObject();
  Tweens::Kill(object);
  if (unfold) panel.ShowWindow(true);
  // Starts from the opposite end of the movement, so that a fold cut short begins again from a
  // known height.
  object.SetLocalScale({1, unfold ? 0 : 1, 1});
  const Tween fold = Tweens::ScaleAxis(object, 1, unfold ? 1 : 0, FOLD_TIME).InRealTime();
  // Hiding waits for the end of the fold, while showing had to come before it; otherwise neither
  // movement would be seen.
  if (!unfold) fold.OnComplete(&panel, [&panel] { panel.ShowWindow(false); });
}

}  // namespace

void PauseMenuManager::Describe(Type<PauseMenuManager>& type) {
  using Self = PauseMenuManager;
  // Fields not marked Required can be left empty. RefreshMainScreen checks playerListUI and
  // progressionUI before use, and ShowDialog accepts a null window.
  type.Field("mainScreen", &Self::mainScreen, Required)
      .Field("aboutWindow", &Self::aboutWindow, Required)
      .Field("restartDialog", &Self::restartDialog, Required)
      .Field("exitLevelDialog", &Self::exitLevelDialog, Required)
      .Field("titleScreenDialog", &Self::titleScreenDialog, Required)
      .Field("quitDialog", &Self::quitDialog)
      .Field("photoErrorDialog", &Self::photoErrorDialog, Required)
      .Field("bearInfoDialog", &Self::bearInfoDialog, Required)
      .Field("tokenHelpDialog", &Self::tokenHelpDialog, Required)
      .Field("partySettingsDialog", &Self::partySettingsDialog)
      .Field("kickDialog", &Self::kickDialog)
      .Field("restartButton", &Self::restartButton, Required)
      .Field("hubButton", &Self::hubButton, Required)
      .Field("exitMoleLevelButton", &Self::exitMoleLevelButton, Required)
      .Field("disconnectButton", &Self::disconnectButton, Required)
      .Field("storeRateButton", &Self::storeRateButton, Required)
      .Field("moreProgressionButton", &Self::moreProgressionButton, Required)
      .Field("hideableInputs", &Self::hideableInputs, Required)
      .Field("playerListUI", &Self::playerListUI)
      .Field("progressionUI", &Self::progressionUI)
      .Field("photoErrorText", &Self::photoErrorText, Required)
      .Field("zuzaviredTokenRequirement", &Self::zuzaviredTokenRequirement, Required)
      .Field("fadeSpeed", &Self::fadeSpeed);

  type.Operation("ShowOptions", &Self::ShowOptions)
      .Operation("ShowAboutMenu", &Self::ShowAboutMenu)
      .Operation("ShowRestartDialog", &Self::ShowRestartDialog)
      .Operation("ShowHubDialog", &Self::ShowHubDialog)
      .Operation("ShowTitleScreenDialog", &Self::ShowTitleScreenDialog)
      .Operation("ShowQuitDialog", &Self::ShowQuitDialog)
      .Operation("ShowBearTableDialog", &Self::ShowBearTableDialog)
      .Operation("ShowKickDialog", &Self::ShowKickDialog)
      .Operation("ShowHostSettingsWindow", &Self::ShowHostSettingsWindow)
      .Operation("ShowZuzaviredTokenHelpDialog", &Self::ShowZuzaviredTokenHelpDialog)
      .Operation("CloseAllDialog", &Self::CloseAllDialog)
      .Operation("DisableLevelChangeButtons", &Self::DisableLevelChangeButtons)
      .Operation("ExitMoleLevel", &Self::ExitMoleLevel)
      .Operation("EnterPhotoMode", &Self::EnterPhotoMode)
      .Operation("AchievementsUI", &Self::AchievementsUI)
      .Operation("OpenLink", &Self::OpenLink)
      .Operation("RateApp", &Self::RateApp)
      .Operation("ShowTrailer", &Self::ShowTrailer)
      .Operation("ShowWebsite", &Self::ShowWebsite)
      .Operation("ShowTranslationProject", &Self::ShowTranslationProject)
      .Operation("ShowCommunity", &Self::ShowCommunity);
}

// Fade starts from the present alpha, so this lets the first opening fade in from nothing.
void PauseMenuManager::OnCreate() { Require<CanvasGroup>().alpha = 0; }

void PauseMenuManager::OnStart() {
  const bool isInHub = GameManager::currentLevel == "hub";
  // The hub has no hub to return to, so there the same button is relabelled and leads to the title
  // screen instead.
  if (isInHub) hubButton->GetObject().GetInChildren<TranslateUI>()->UpdateKey("ui_returntotitle");
  hubButton->onClick.Subscribe(
      this, [this, isInHub] { isInHub ? ShowTitleScreenDialog(true) : ShowHubDialog(true); });
  disconnectButton->onClick.Subscribe(this, [] {
    if (QELMultiplayerManager::instance) QELMultiplayerManager::instance->DisconnectFromParty();
  });
  moreProgressionButton->GetObject().SetActive(game->levelType == LevelType::Level ||
                                               game->levelType == LevelType::Hive);
  // Needs at least two saved bears as well as a store link in the settings.
  storeRateButton->GetObject().SetActive(gameSaveData().GetTotalSavedBearsCount() > 1 &&
                                         ShownWhenLinkSet::IsSet("links.store"));
}

void PauseMenuManager::OnDisable() {
  // The fade has died with the object, and would leave the menu half shown.
  if (std::exchange(_isFading, false)) GetObject().SetActive(false);
}

// Opening and closing

void PauseMenuManager::EnablePauseMenu(bool enable) {
  settings->HideWindows();
  // The object must be active before the fade routine is started on it.
  GetObject().SetActive(true);
  // Reversing in mid-fade would otherwise leave two routines pulling the alpha in opposite
  // directions.
  StopAllRoutines();
  Tweens::Kill(mainScreen->GetObject());
  enable ? Open() : Close();
  StartRoutine(Fade(enable));
  OnTogglePauseMenu.Raise(enable);
}

void PauseMenuManager::Open() {
  ShowMainScreen(true);
  // Close leaves dialogs as they are, to fade out with the menu, so they are hidden on the next
  // opening.
  DisableAllDialog();
  RefreshMainScreen();
  // The duration matches the fade: with a fadeSpeed of 5, both the scale and a full change of
  // alpha take 0.2 seconds.
  Tweens::Scale(mainScreen->GetObject(), 1, 1 / fadeSpeed)
      .From(Vec3(CLOSED_SCALE))
      .SetEase(Ease::OutCubic)
      .InRealTime();
}

void PauseMenuManager::Close() {
  ShowStatusIndicators(true);
  // Must follow the call above, which brings the indicators back but switches these inputs on as
  // well.
  hideableInputs->GetObject().SetActive(false);
  navManager->UnSelect();
  Tweens::Scale(mainScreen->GetObject(), CLOSED_SCALE, 1 / fadeSpeed)
      .SetEase(Ease::InCubic)
      .InRealTime();
}

void PauseMenuManager::RefreshMainScreen() {
  if (progressionUI) progressionUI->UpdateProgressDisplay();
  if (playerListUI) playerListUI->UpdateUI();
  if (CoinsManager::CanCollectZuzaviredTokens()) {
    zuzaviredTokenRequirement->UpdateConstText(
        std::to_string(gameSaveData().GetZuzaviredTokenRequiredCoinCount()));
  }
  // In a mole level its own exit button takes the place of the hub button.
  const bool isMoleLevel = game->levelType == LevelType::Mole;
  exitMoleLevelButton->GetObject().SetActive(isMoleLevel);
  hubButton->GetObject().SetActive(!isMoleLevel);
  disconnectButton->GetObject().SetActive(QELSessionManager::IsOnline());
}

Routine PauseMenuManager::Fade(bool isOpening) {
  const Ref<CanvasGroup> group = Require<CanvasGroup>();
  const float goal = isOpening ? 1 : 0;
  // Lets OnDisable tell a fade that was cut off from a menu that is simply open or closed.
  _isFading = true;
  // Switched at the start, so a closing menu stops taking input while it is still visible.
  group->blocksPointer = group->interactable = isOpening;
  while (group->alpha != goal) {
    co_await EndOfFrame();
    // Real time keeps the fade moving while the game is paused. MoveTowards lands exactly on the
    // goal, which the loop's comparison relies on.
    group->alpha = MoveTowards(group->alpha, goal, Time::RealDelta() * fadeSpeed);
  }
  // Cleared before the object is deactivated, because OnDisable takes a set flag for an
  // interrupted fade.
  _isFading = false;
  GetObject().SetActive(isOpening);
}

void PauseMenuManager::ShowMainScreen(bool show) {
  mainScreen->ShowWindow(show);
  ShowStatusIndicators(show);
}

void PauseMenuManager::ShowStatusIndicators(bool show) {
  game->statusIndicators->Require<CanvasGroup>().alpha = show ? 1 : 0;
  hideableInputs->GetObject().SetActive(show);
}

void PauseMenuManager::ShowOptions(bool show) {
  ShowStatusIndicators(!show);
  // The panel that folds away must not answer a second press.
  navManager->UnSelect();
  // The two panels move in opposite directions together, so one unfolds while the other flattens.
  Unfold(*settings->settingsUI, show);
  Unfold(*mainScreen, !show);
}

// Goes around ShowDialog, so _dialogWindowOpened does not change for this window.
void PauseMenuManager::ShowAboutMenu(bool show) {
  ShowMainScreen(!show);
  aboutWindow->ShowWindowAnimated(show);
}

// Dialogs

void PauseMenuManager::ShowDialog(UIWindow* window, bool show) {
  // Showing a window that is already active does nothing, which spares it a second opening
  // animation. Hiding is not filtered this way.
  if (!window || (show && window->GetObject().IsActive())) return;
  // Clears away the other dialogs first, so that one at most is up.
  if (show) DisableAllDialog();
  ShowMainScreen(!show);
  _dialogWindowOpened = show;
  window->ShowWindowAnimated(show);
}

std::vector<Ref<UIWindow>> PauseMenuManager::OwnDialogs() const {
  // The party settings and kick windows are left out, so DisableAllDialog does not touch them;
  // CloseAllDialog adds them itself. As quitDialog is optional, the list can hold an empty
  // reference, and the loops go through Living.
  return {restartDialog,  exitLevelDialog, titleScreenDialog, photoErrorDialog,
          bearInfoDialog, aboutWindow,     tokenHelpDialog,   quitDialog};
}

void PauseMenuManager::DisableAllDialog() {
  for (UIWindow* dialog : Living(OwnDialogs())) dialog->ShowWindow(false);
}

void PauseMenuManager::CloseAllDialog() {
  std::vector<Ref<UIWindow>> dialogs = OwnDialogs();
  dialogs.insert(dialogs.end(), {partySettingsDialog, kickDialog});
  // Closes with the animation, unlike DisableAllDialog, which hides at once.
  for (UIWindow* dialog : Living(dialogs)) dialog->ShowWindowAnimated(false);
  _dialogWindowOpened = false;
  ShowMainScreen(true);
}

void PauseMenuManager::ShowRestartDialog(bool show) {
  const bool isWorthAsking =
      !GameManager::fastRestart && HasCoinsInThisRun() && game->levelType != LevelType::Hub;
  // With nothing at stake, a request to show the dialog restarts the level directly. A request to
  // hide it still reaches ShowDialog.
  if (show && !isWorthAsking) return game->RestartLevel();
  ShowDialog(restartDialog, show);
}

void PauseMenuManager::ShowHubDialog(bool show) {
  if (!show) return ShowDialog(exitLevelDialog, false);
  // Without coins in this run, or in the hub itself, the player leaves unasked.
  if (!HasCoinsInThisRun() || game->levelType == LevelType::Hub) return game->GoToHub();
  if (game->levelType != LevelType::Arcade) return ShowDialog(exitLevelDialog, true);
  // Reached only in the arcade with coins in hand, where the player is sent to the exit instead of
  // being asked.
  game->Pause();
  if (ArcadeManager::instance) ArcadeManager::instance->TeleportPlayerToExit();
}

void PauseMenuManager::ShowPhotoErrorDialog(PhotoRefusal reason) {
  // The enum's number becomes part of the text key, so a reason with the value 2 reads
  // ui_photo_error_2. Reordering the enum would change the messages.
  photoErrorText->UpdateKey(fmt::format("ui_photo_error_{}", static_cast<int>(reason)));
  ShowDialog(photoErrorDialog, true);
}

// Buttons

void PauseMenuManager::DisableLevelChangeButtons() {
  restartButton->SetInteractable(false);
  hubButton->SetInteractable(false);
  // Locking the buttons does not close a restart or exit dialog that is already up, so it is
  // hidden too.
  if (_dialogWindowOpened) DisableAllDialog();
}

void PauseMenuManager::ExitMoleLevel() { game->ExitMoleLevel(); }

// Gives the first reason that applies, or nothing when photo mode is allowed. An unfinished
// mission is tested before the level's own conditions.
std::optional<PauseMenuManager::PhotoRefusal> PauseMenuManager::FindPhotoRefusal() {
  const SaveGame& save = gameSaveData();
  if (MissionManager::IsMissionValid() && !save.IsTodayMissionFinished())
    return PhotoRefusal::MissionUnderWay;
  // Names count levels from one and the save from zero, so level 3 looks up index 2. The result is
  // used only for ordinary levels.
  const int level = GameManager::GetNumberInCurrentLevelName() - 1;
  if (game->levelType == LevelType::Level &&
      save.GetSavedBearsCountInLevel(level) < SaveManager::BEAR_PER_LEVEL) {
    return PhotoRefusal::BearsStillCaged;
  }
  if (game->levelType == LevelType::Hive && !save.HasBeatenFinalBoss())
    return PhotoRefusal::FinalBossUnbeaten;
  return std::nullopt;
}

void PauseMenuManager::EnterPhotoMode() {
  if (const auto refusal = FindPhotoRefusal()) return ShowPhotoErrorDialog(*refusal);
  // A scene without photo mode leaves the menu open, since this comes before anything is closed.
  if (!cameraManager->photoMode) return;
  QELInput::SkipFrame();
  EnablePauseMenu(false);
  cameraManager->photoMode->EnterPhotoMode();
}

void PauseMenuManager::AchievementsUI() {
  if (GamesServiceManager::instance) GamesServiceManager::instance->ShowAchievements();
}

void PauseMenuManager::OpenLink(const std::string& name) {
  // The argument is the end of a settings key: store reads links.store, the same entry that
  // decides whether storeRateButton appears.
  Desktop::OpenLink(Settings::Text("links." + name));
}

}  // namespace Qel
