/*
 * Shows the lobby's windows and passes the player's choices on to the lobby manager. Reports come
 * in through the two events subscribed to in OnStart: HandleLobbyMessage turns a state into a
 * screen, a loading text or an error, and UpdateLobbyStartingText follows the countdown. The
 * button operations go the other way, as calls on the lobby manager, whose next state then moves
 * the screens. A change of screen begins with CloseAllScreens, while the loading window is handled
 * apart, by SetLoadingMessage.
 */
#include "game/online/lobby/LobbyUIManager.h"

#include "engine/base/Strings.h"
#include "engine/net/Net.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/text/TranslateUI.h"
#include "game/core/ui/ControlHelpers.h"
#include "game/core/ui/NumpadInput.h"
#include "game/core/ui/UINavManager.h"
#include "game/core/ui/UIWindow.h"
#include "game/cosmetics/emotes/EmoteWheelUI.h"
#include "game/online/lobby/KickConfirmUI.h"
#include "game/online/lobby/PartySettingsUI.h"
#include "game/online/session/QELSessionManager.h"

namespace Qel {

using LobbyState = LobbyManager::LobbyState;

void LobbyUIManager::Describe(Type<LobbyUIManager>& type) {
  using Self = LobbyUIManager;
  type.Field("lobbyManager", &Self::lobbyManager, Required)
      .Field("mainScreen", &Self::mainScreen, Required)
      .Field("joinScreen", &Self::joinScreen, Required)
      .Field("numpadInput", &Self::numpadInput, Required)
      .Field("joinButton", &Self::joinButton)
      .Field("partySettingsUI", &Self::partySettingsUI, Required)
      .Field("lobbyScreen", &Self::lobbyScreen, Required)
      .Field("lobbyCode", &Self::lobbyCode, Required)
      .Field("lobbyInfo", &Self::lobbyInfo, Required)
      .Field("readyToggle", &Self::readyToggle, Required)
      .Field("lobbyRegionLabel", &Self::lobbyRegionLabel, Required)
      .Field("kickDialog", &Self::kickDialog, Required)
      .Field("leaveLobbyDialog", &Self::leaveLobbyDialog, Required)
      .Field("loadingScreen", &Self::loadingScreen, Required)
      .Field("loadingTextDisplay", &Self::loadingTextDisplay, Required)
      .Field("emoteWheel", &Self::emoteWheel)
      .Field("emoteButton", &Self::emoteButton)
      .Field("errorScreen", &Self::errorScreen, Required)
      .Field("errorTextDisplay", &Self::errorTextDisplay, Required)
      .Operation("GoToMainScreen", &Self::GoToMainScreen)
      .Operation("GoToJoinScreen", &Self::GoToJoinScreen)
      .Operation("GoToLobbyScreen", &Self::GoToLobbyScreen)
      .Operation("GoToSettingsScreen", &Self::GoToSettingsScreen)
      .Operation("EnableSettingsWindow", &Self::EnableSettingsWindow)
      .Operation("ShowKickDialog", &Self::ShowKickDialog)
      .Operation("ShowLeaveLobbyDialog", &Self::ShowLeaveLobbyDialog)
      .Operation("CreateNewParty", &Self::CreateNewParty)
      .Operation("TryJoinWithInviteCode", &Self::TryJoinWithInviteCode)
      .Operation("OnReadyToggle", &Self::OnReadyToggle)
      .Operation("CloseErrorScreen", &Self::CloseErrorScreen);
}

void LobbyUIManager::OnStart() {
  // These two subscriptions are the way lobby reports reach the screens; the operations below only
  // send requests and do not wait for a result.
  lobbyManager->OnLobbyStateUpdated.Subscribe(this, &LobbyUIManager::HandleLobbyMessage);
  lobbyManager->OnLobbyCountdownTick.Subscribe(this, &LobbyUIManager::UpdateLobbyStartingText);
}

void LobbyUIManager::Show(UIWindow* window, bool show) {
  if (window) window->ShowWindow(show);
}

// Screens

void LobbyUIManager::CloseAllScreens() {
  if (navManager) navManager->ShowCursor(false);
  // The casts give the list a single element type, which a braced list in a range loop needs. The
  // loading window is left out on purpose of this loop: SetLoadingMessage owns it, so a state that
  // ends loading has to clear it there.
  for (UIWindow* window :
       {&*joinScreen, &*lobbyScreen, static_cast<UIWindow*>(&*partySettingsUI), &*mainScreen,
        &*errorScreen, static_cast<UIWindow*>(&*kickDialog), &*leaveLobbyDialog}) {
    // Windows that are already inactive are skipped, so that ShowWindow(false) runs only on those
    // that are open.
    if (window->GetObject().IsActiveSelf()) window->ShowWindow(false);
  }
}

void LobbyUIManager::GoToMainScreen() {
  CloseAllScreens();
  Show(mainScreen, true);
  // The reset must be quiet: a notified change could come back through OnReadyToggle and be
  // reported as the player's own choice.
  SetToggleQuietly(*readyToggle, false);
  lobbyManager->ExitNetwork();
  // The pedestals are refreshed a frame after ExitNetwork was called, not within the same call.
  QELUtils::InvokeAfterFrames(*this, 1, [this] { lobbyManager->UpdateBearsInLobby(); });
}

void LobbyUIManager::GoToJoinScreen() {
  CloseAllScreens();
  Show(joinScreen, true);
  // A code that was refused, or used before, is replaced by typing and sent again by Return.
  numpadInput->SelectInput();
}

void LobbyUIManager::GoToLobbyScreen() {
  CloseAllScreens();
  Show(lobbyScreen, true);
  // Each entry into a lobby starts with the player not ready, whatever the switch showed in the
  // party before.
  SetToggleQuietly(*readyToggle, false);
  lobbyCode->SetText(lobbyManager->GetCurrentPartyInviteCode());
  lobbyRegionLabel->UpdateConstText(GetRegionNameFromCode(Net::Region()));
  // Zero means that no countdown runs, so this fills in one of the waiting texts at once instead
  // of leaving the text of an earlier lobby.
  UpdateLobbyStartingText(0);
}

void LobbyUIManager::GoToSettingsScreen() {
  CloseAllScreens();
  Show(partySettingsUI, true);
}

void LobbyUIManager::EnableSettingsWindow(bool enable) { Show(partySettingsUI, enable); }
void LobbyUIManager::ShowKickDialog(bool show) { Show(kickDialog, show); }
void LobbyUIManager::ShowLeaveLobbyDialog(bool show) { Show(leaveLobbyDialog, show); }

// What the buttons ask of the lobby

void LobbyUIManager::CreateNewParty() { lobbyManager->CreateNewParty(); }

void LobbyUIManager::TryJoinWithInviteCode() {
  // The input is passed on as typed. The length check lies in the lobby manager, which ignores an
  // incomplete code, so no error screen follows from one.
  lobbyManager->TryJoinPartyWithCode(numpadInput->GetInput());
}

void LobbyUIManager::OnReadyToggle(bool isToggleOn) {
  lobbyManager->UpdateLocalPlayerReadyState(isToggleOn);
}

void LobbyUIManager::CloseErrorScreen() {
  // Only a failed join returns to the code entry, for another try. Any other target falls through
  // to the main screen, which also leaves the service.
  if (_targetScreenAfterError == LobbyScreenType::Join) {
    GoToJoinScreen();
  } else {
    GoToMainScreen();
  }
}

// What the lobby reports

void LobbyUIManager::UpdateLobbyStartingText(int secondsLeftInCountdown) {
  std::string text;
  // A running countdown wins over the waiting texts. With 3 seconds left, {number} becomes 3. At
  // 0, a player alone gets the text for waiting alone, and with three active players of whom two
  // are ready, {number} becomes 2 and {total} becomes 3.
  if (secondsLeftInCountdown > 0) {
    text = ReplaceAll(LanguageManager::GetText("ui_lobby_starting"), "{number}",
                      std::to_string(secondsLeftInCountdown));
  } else if (const auto active = QELSessionManager::GetActivePlayersInRoom(); active.size() < 2) {
    text = LanguageManager::GetText("ui_lobby_wait_alone");
  } else {
    // The list named active was declared in the condition above and is still in scope in this
    // branch.
    text = ReplaceAll(LanguageManager::GetText("ui_lobby_wait_players"), "{number}",
                      std::to_string(LobbyManager::GetReadyPlayerCount()));
    text = ReplaceAll(text, "{total}", std::to_string(active.size()));
  }
  lobbyInfo->SetText(std::move(text));
}

void LobbyUIManager::HandleLobbyMessage(LobbyState state, const std::string& additionalMessage) {
  // Each state of the enum has its case and there is no default, so a new state needs a case here
  // or the screens will not react to it.
  switch (state) {
    case LobbyState::None:
      // The loading window is hidden before the next screen opens, because CloseAllScreens does
      // not touch it.
      SetLoadingMessage("");
      GoToMainScreen();
      break;
    case LobbyState::ConnectingToService: SetLoadingMessage("ui_lobby_loading_server"); break;
    case LobbyState::InLobby:
      SetLoadingMessage("");
      GoToLobbyScreen();
      break;
    case LobbyState::CreatingRoom: SetLoadingMessage("ui_lobby_loading_create"); break;
    case LobbyState::JoiningRoom: SetLoadingMessage("ui_lobby_loading_join"); break;
    // Without a connection or a room of one's own there is nothing to correct on the join screen,
    // so both failures lead back to the main screen.
    case LobbyState::ConnectingFailed:
    case LobbyState::CreatingRoomFailed:
      SetLoadingMessage("");
      ShowErrorMessage(additionalMessage, LobbyScreenType::MainMenu);
      break;
    case LobbyState::JoiningRoomFailed:
      SetLoadingMessage("");
      ShowErrorMessage(additionalMessage, LobbyScreenType::Join);
      break;
  }
}

void LobbyUIManager::SetLoadingMessage(const std::string& key) {
  const bool show = !key.empty();
  if (show) CloseAllScreens();
  // Successive loading states, such as connecting and then creating, keep the window open and just
  // change its text. An empty key hides the window only if it is open and opens nothing in its
  // place; that is left to the caller.
  if (show || loadingScreen->GetObject().IsActiveSelf()) loadingScreen->ShowWindow(show);
  if (show) loadingTextDisplay->SetText(LanguageManager::GetText(key));
}

void LobbyUIManager::ShowErrorMessage(const std::string& errorMessage, LobbyScreenType nextScreen) {
  CloseAllScreens();
  Show(errorScreen, true);
  errorTextDisplay->SetText(LanguageManager::GetText(errorMessage));
  // The target is kept until the player closes the error, when CloseErrorScreen reads it.
  _targetScreenAfterError = nextScreen;
}

void LobbyUIManager::SetToggleQuietly(Toggle& toggle, bool on) {
  toggle.SetOnWithoutNotify(on);
  // The knob gets no notification from the quiet change, so it is told directly. A toggle without
  // this component is simply set.
  if (auto* knob = toggle.Get<ToggleSwitchUI>()) knob->Clicked();
}

std::string LobbyUIManager::GetRegionNameFromCode(const std::string& regionCode) {
  const auto& regions = LobbyManager::RegionsData();
  const auto found = regions.find(regionCode);
  // A region missing from the table is shown by its code rather than as an empty label.
  return found == regions.end() ? regionCode : found->second.name;
}

}  // namespace Qel
