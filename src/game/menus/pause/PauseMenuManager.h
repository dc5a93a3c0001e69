// The pause menu: a main screen that gives way to the settings, or to one dialog at a time. Its
// object is active only while it shows, and all of its motion runs on real time.
#pragma once

#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Button;
class CanvasGroup;
class LevelProgressionUI;
class PlayerListUI;
class TranslateUI;
class TranslateUIConst;
class UIWindow;

class PauseMenuManager : public QelBehaviour {
 public:
  /// Why photo mode is refused. The number ends the key of the text.
  enum class PhotoRefusal { BearsStillCaged = 1, MissionUnderWay, FinalBossUnbeaten };

  static void Describe(Type<PauseMenuManager>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

  /// Only the menu: the game manager stops and starts the game.
  void EnablePauseMenu(bool enable);
  /// The settings, in place of the main screen.
  void ShowOptions(bool show);
  void ShowAboutMenu(bool show);

  // Dialogs. Hiding one brings the main screen back.

  /// These two act at once when there is nothing to ask about.
  void ShowRestartDialog(bool show);
  void ShowHubDialog(bool show);
  void ShowTitleScreenDialog(bool show) { ShowDialog(titleScreenDialog, show); }
  /// Only on a desktop, where a game is left by its own menu.
  void ShowQuitDialog(bool show) { ShowDialog(quitDialog, show); }
  void ShowBearTableDialog(bool show) { ShowDialog(bearInfoDialog, show); }
  void ShowKickDialog(bool show) { ShowDialog(kickDialog, show); }
  void ShowHostSettingsWindow(bool show) { ShowDialog(partySettingsDialog, show); }
  void ShowZuzaviredTokenHelpDialog(bool show) { ShowDialog(tokenHelpDialog, show); }
  void ShowPhotoErrorDialog(PhotoRefusal reason);
  void CloseAllDialog();

  void DisableLevelChangeButtons();
  void ExitMoleLevel();
  void EnterPhotoMode();
  void AchievementsUI();
  /// By its name under "links" in the settings. One that is not set does nothing.
  void OpenLink(const std::string& name);
  void RateApp() { OpenLink("store"); }
  void ShowTrailer() { OpenLink("trailer"); }
  void ShowWebsite() { OpenLink("website"); }
  void ShowTranslationProject() { OpenLink("translation"); }
  void ShowCommunity() { OpenLink("community"); }

  /// With true when the menu opens.
  static inline Event<bool> OnTogglePauseMenu;

  Ref<Button> restartButton;
  Ref<CanvasGroup> hideableInputs;
  Ref<UIWindow> partySettingsDialog;
  Ref<UIWindow> kickDialog;

 private:
  void Open();
  void Close();
  void RefreshMainScreen();
  Routine Fade(bool isOpening);
  void ShowMainScreen(bool show);
  void ShowStatusIndicators(bool show);
  void ShowDialog(UIWindow* window, bool show);
  /// All but the two of a party, which stay through a pause.
  std::vector<Ref<UIWindow>> OwnDialogs() const;
  void DisableAllDialog();
  static std::optional<PhotoRefusal> FindPhotoRefusal();

  Ref<UIWindow> mainScreen;
  Ref<UIWindow> aboutWindow;
  Ref<UIWindow> restartDialog;
  Ref<UIWindow> exitLevelDialog;
  Ref<UIWindow> titleScreenDialog;
  Ref<UIWindow> quitDialog;
  Ref<UIWindow> photoErrorDialog;
  Ref<UIWindow> bearInfoDialog;
  Ref<UIWindow> tokenHelpDialog;
  Ref<Button> hubButton;
  Ref<Button> exitMoleLevelButton;
  Ref<Button> disconnectButton;
  Ref<Button> storeRateButton;
  Ref<Button> moreProgressionButton;
  Ref<PlayerListUI> playerListUI;
  Ref<LevelProgressionUI> progressionUI;
  Ref<TranslateUI> photoErrorText;
  Ref<TranslateUIConst> zuzaviredTokenRequirement;
  float fadeSpeed = 4;  // alpha a second

  bool _dialogWindowOpened = false;
  bool _isFading = false;
};

}  // namespace Qel
