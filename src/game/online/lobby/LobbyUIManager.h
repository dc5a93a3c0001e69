// The screens of the lobby: main, join, lobby, party settings, loading and error. They follow the
// states that the lobby reports.
#pragma once

#include "game/core/QelBehaviour.h"
#include "game/online/lobby/LobbyManager.h"

namespace Qel {

class Button;
class EmoteWheelUI;
class KickConfirmUI;
class NumpadInput;
class PartySettingsUI;
class Text;
class Toggle;
class TranslateUIConst;
class UIWindow;

class LobbyUIManager : public QelBehaviour {
 public:
  enum class LobbyScreenType { MainMenu, Join, Lobby, Settings };

  static void Describe(Type<LobbyUIManager>& type);
  void OnStart() override;

  /// Also leaves the service.
  void GoToMainScreen();
  void GoToJoinScreen();
  void GoToLobbyScreen();
  void GoToSettingsScreen();
  void EnableSettingsWindow(bool enable);
  void ShowKickDialog(bool show);
  void ShowLeaveLobbyDialog(bool show);
  void CreateNewParty();
  void TryJoinWithInviteCode();
  void OnReadyToggle(bool isToggleOn);
  void CloseErrorScreen();
  void UpdateLobbyStartingText(int secondsLeftInCountdown);
  void HandleLobbyMessage(LobbyManager::LobbyState state, const std::string& additionalMessage);
  /// An empty key hides the loading window.
  void SetLoadingMessage(const std::string& key);
  void ShowErrorMessage(const std::string& errorMessage, LobbyScreenType nextScreen);
  void CloseAllScreens();
  static std::string GetRegionNameFromCode(const std::string& regionCode);
  /// Sets a switch without calling its listeners, and moves its knob.
  static void SetToggleQuietly(Toggle& toggle, bool on);

  Ref<KickConfirmUI> kickDialog;

 private:
  void Show(UIWindow* window, bool show);

  Ref<LobbyManager> lobbyManager;
  Ref<UIWindow> mainScreen;
  Ref<UIWindow> joinScreen;
  Ref<NumpadInput> numpadInput;
  Ref<Button> joinButton;
  Ref<PartySettingsUI> partySettingsUI;
  Ref<UIWindow> lobbyScreen;
  Ref<Text> lobbyCode;
  Ref<Text> lobbyInfo;
  Ref<Toggle> readyToggle;
  Ref<TranslateUIConst> lobbyRegionLabel;
  Ref<UIWindow> leaveLobbyDialog;
  Ref<UIWindow> loadingScreen;
  Ref<Text> loadingTextDisplay;
  Ref<EmoteWheelUI> emoteWheel;
  Ref<Button> emoteButton;
  Ref<UIWindow> errorScreen;
  Ref<Text> errorTextDisplay;
  LobbyScreenType _targetScreenAfterError = LobbyScreenType::MainMenu;
};

}  // namespace Qel
