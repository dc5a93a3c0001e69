// The title screen. The camera flies in on three bears, one for each slot; a press leads through
// the windows of a first run, if any, and then to the choice of a slot.
#pragma once

#include <queue>

#include "engine/audio/Audio.h"
#include "game/core/SingletonBehavior.h"
#include "game/services/GamesServiceManager.h"

namespace Qel {

class Button;
class CanvasGroup;
class GamesServiceLoginButton;
class LanguageButton;
class SelectedSaveUI;
class SoundSourceInstance;
class Text;
class Toggle;
class Tween;
class UIWindow;

class MainMenuController : public SingletonBehavior<MainMenuController> {
 public:
  static void Describe(Type<MainMenuController>& type);
  void OnStart() override;
  void OnFrame() override;

  // The first run

  bool IsDoingOnboarding() const { return _isDoingOnboarding; }
  void OpenLanguageSelection();
  void ShowConsentForm();
  /// After the last comes the save menu, or on a first run the game itself.
  void GoToNextWindowInQueue();

  // The slots

  void SelectSave(int id);
  void CloseLoadWindow();
  void StartSave();
  void DeleteSave();

  /// In place of the save menu.
  void ShowOptions(bool show);
  void PlayCredits();
  void ReloadMenu();
  /// Leaves the game; the save is written on the way out.
  void ExitGame();
  void ShowQuitDialog(bool show);

  // The games service. Its buttons do nothing while it has no manager.

  void SetGamesServiceLoginButtonsState(GamesServiceManager::AuthenticationState state);
  void ShowGamesServiceLoadingScreen();
  void ShowGamesServiceLoginFeedback(bool success);
  void EnableCloudButtons(bool enable);
  /// Shows or hides the spinner.
  void SetGamesServiceLoading(bool isLoading);
  void ShowGamesServiceWindow(bool show);
  void GamesServiceLogin();
  void GamesServiceSaveToCloud();
  void GamesServiceShowCloudSaves();
  /// Tells the player that the chosen cloud copy could not be put in place.
  void ShowCloudLoadFailed();
  void CloseCloudLoadFailed();

  /// A sound of the screen's own, heard alike everywhere; its object goes when it ends. Null
  /// without a template or an event.
  SoundSourceInstance* Create2DSoundEvent(const AudioEvent& soundEvent);

  /// The camera then comes down from the sky.
  static inline bool transitionFromSplashScreen = false;

  Ref<Object> saveMenu;  // child i is the button of slot i, whose children 1 to 3 are its stars

 private:
  struct ShowMenuCommand {
    Ref<UIWindow> window;
    std::function<void()> onStartAction;
  };

  void AwakeAfterSingleton() override;
  void IntroCameraMove();
  void EnableInteraction();
  void OnLogoScreenEnd();
  void ShowStartWindow(const ShowMenuCommand& command);
  void OnShowOnboardingScreen();
  void OnLanguageChanged();
  void GoToSaveSelectScreen();
  void FinishSetup();
  /// From the save menu to the opening, as cancelling leaves any other screen.
  void BackToOpening();
  void UpdateBears();
  void ShowStar(int slot, int star, bool show);
  void UpdateVersionText();
  void SelectSlotButton(int slot);
  Tween FadeUI(float from, float to, float duration, float delay = 0);
  void MoveCamera(const Object& pose, float duration);

  Ref<CanvasGroup> canvas;
  Ref<Object> startMenu;
  Ref<SelectedSaveUI> selectedSaveUI;
  Ref<Object> logo;
  Ref<Object> options;
  Ref<Text> versionText;
  Ref<UIWindow> onboardingMenu;
  Ref<LanguageButton> onboardingLanguageButton;
  Ref<Toggle> onboardingGamepadToggle;
  Ref<UIWindow> consentMenu;
  Ref<SoundSourceInstance> soundSourceTemplate;
  Ref<UIWindow> quitDialog;
  Ref<Object> quitButton;

  Ref<Object> mainCamera;
  Ref<Object> cameraSplashStart;
  Ref<Object> cameraStart;  // under the logo
  Ref<Object> cameraEnd;    // over the save menu
  float introCameraMoveDuration = 1;
  Ref<Object> splashScreenTransitionMask;
  // Child i of each belongs to slot i.
  Ref<Object> bearsGroup;
  Ref<Object> bearCameraAnchors;

  Ref<UIWindow> gamesServiceWindow;
  std::vector<Ref<GamesServiceLoginButton>> loginButtons;
  Ref<Button> cloudButton;
  Ref<Button> saveButton;
  Ref<Object> gamesServiceLoadingScreen;  // its first two children turn
  Ref<UIWindow> cloudErrorWindow;

  bool _canEndOpening = false;
  bool _isDoingOnboarding = false;
  bool _wasWindowOpen = false;
  std::queue<ShowMenuCommand> _startWindowsQueue;
  Ref<UIWindow> _currentStartWindow;
};

}  // namespace Qel
