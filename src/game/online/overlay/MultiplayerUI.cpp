/*
 * Runs the overlay shown during online play: connection statistics, notices about players, cages
 * and boss fights, and the vote window. The overlay lives in its own scene, loaded beside the
 * game, and registers itself as the instance in OnCreate. OnNetworkStart fills in the statistics
 * and subscribes to vote and pause events; OnNetworkStop unsubscribes and then removes the
 * overlay. Ping and bandwidth are refreshed by two separate routines, the others on events.
 */
#include "game/online/overlay/MultiplayerUI.h"

#include "engine/content/Scenes.h"
#include "engine/net/Net.h"
#include "engine/net/RoomMember.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/progression/BearsData.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/text/TranslateUI.h"
#include "game/core/ui/UINavManager.h"
#include "game/menus/pause/PauseMenuManager.h"
#include "game/online/lobby/LobbyManager.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/sync/NetworkBandwidthController.h"
#include "game/online/vote/VoteUI.h"
#include "game/world/cages/BearCage.h"

namespace Qel {
namespace {

constexpr float CAGE_NOTICE_DURATION = 3;  // seconds of game time
constexpr float CONNECT_POP_DURATION = 0.5f, CONNECT_HIDE_DURATION = 0.25f;
// Zero width at full height, so a notice unfolds sideways when scaled from here to full size.
constexpr Vec3 FOLDED{0, 1, 0};

}  // namespace

void MultiplayerUI::Describe(Type<MultiplayerUI>& type) {
  using Self = MultiplayerUI;
  type.Extends<QelNetBehaviour>()
      .Field("canvas", &Self::canvas)
      .Field("networkStatsRoot", &Self::networkStatsRoot, Required)
      .Field("hostStatusDisplay", &Self::hostStatusDisplay, Required)
      .Field("pingDisplay", &Self::pingDisplay, Required)
      .Field("pingImage", &Self::pingImage, Required)
      .Field("playerCountDisplay", &Self::playerCountDisplay, Required)
      .Field("inBandwidthDisplay", &Self::inBandwidthDisplay, Required)
      .Field("outBandwidthDisplay", &Self::outBandwidthDisplay, Required)
      .Field("cageOpenNotification", &Self::cageOpenNotification, Required)
      .Field("cageOpenText", &Self::cageOpenText, Required)
      .Field("voteNotificationUI", &Self::voteNotificationUI, Required)
      .Field("bossFightWaitNotification", &Self::bossFightWaitNotification, Required)
      .Field("bossFightWaitText", &Self::bossFightWaitText, Required)
      .Field("connectNotification", &Self::connectNotification, Required);
}

void MultiplayerUI::LoadMultiplayerUI() {
  // The check makes repeated calls harmless: a second load would add another overlay.
  if (!Scenes::Find(SCENE_NAME)) Scenes::Load(SCENE_NAME, LoadMode::Additive);
}

void MultiplayerUI::UnloadMultiplayerUI() {
  if (Scenes::Find(SCENE_NAME)) Scenes::UnloadAsync(SCENE_NAME);
  // OnCreate asked for the object to be kept across loads, so it is destroyed explicitly and not
  // left to the scene's unloading.
  if (instance) Destroy(instance->GetObject());
  instance = nullptr;
}

void MultiplayerUI::ShowNetworkStats(bool show) {
  // The choice is stored even when no overlay exists, and OnCreate applies it later.
  showNetworkStats = show;
  // Hiding has to happen here, because OnFrame returns early once the flag is off. Showing is left
  // to OnFrame, which also looks at the player UI and the pause.
  if (!show && instance) instance->networkStatsRoot->SetActive(false);
}

void MultiplayerUI::OnCreate() {
  instance = this;
  GetObject().KeepAcrossLoads();
  connectNotification->GetObject().SetActive(false);
  networkStatsRoot->SetActive(showNetworkStats);
}

void MultiplayerUI::OnStart() {
  cageOpenNotification->SetActive(false);
  bossFightWaitNotification->SetActive(false);
  voteNotificationUI->GetObject().SetActive(false);
  if (navManager) navManager->ShowCursor(false);
  StartRoutine(UpdateBandwidthDisplay());
}

void MultiplayerUI::OnFrame() {
  if (!showNetworkStats || !game || !game->playerUI) return;
  networkStatsRoot->SetActive(game->playerUI->IsActive() && !GameManager::isGamePaused);
}

// The room

void MultiplayerUI::OnNetworkStart() {
  UpdateHostStatus();
  StartRoutine(UpdatePingLoop());
  // The count is drawn once now; later changes arrive through OnMemberEntered and OnMemberLeft.
  OnPlayerCountChange();
  SubscribeToEvents();
}

void MultiplayerUI::OnNetworkStop() {
  // Unsubscribing comes first, while the vote window that serves as a subscriber still exists.
  UnsubscribeFromEvents();
  UnloadMultiplayerUI();
}

void MultiplayerUI::SubscribeToEvents() {
  // The answers and the timer go straight to the vote window, so the window and not this object is
  // their subscriber. UnsubscribeFromEvents must name the same one for each event.
  VoteUI* window = voteNotificationUI;
  VoteManager::OnVoteTypeUpdated.Subscribe(this, &MultiplayerUI::UpdateVoteType);
  VoteManager::OnVoteAnswersUpdated.Subscribe(window, &VoteUI::UpdateVoteCounters);
  VoteManager::OnVoteTimerUpdated.Subscribe(window, &VoteUI::UpdateTimer);
  PauseMenuManager::OnTogglePauseMenu.Subscribe(this, &MultiplayerUI::DisplayVoteUI);
}

void MultiplayerUI::UnsubscribeFromEvents() {
  VoteManager::OnVoteTypeUpdated.Unsubscribe(this);
  VoteManager::OnVoteAnswersUpdated.Unsubscribe(voteNotificationUI.Get());
  VoteManager::OnVoteTimerUpdated.Unsubscribe(voteNotificationUI.Get());
  PauseMenuManager::OnTogglePauseMenu.Unsubscribe(this);
}

// The host role may have passed to this player, so the label is read anew from Net.
void MultiplayerUI::OnMasterSwitched(RoomMember&) { UpdateHostStatus(); }

void MultiplayerUI::OnMemberEntered(RoomMember& member) {
  // The count is updated even when the notice below is suppressed in the lobby.
  OnPlayerCountChange();
  ShowConnectNotification(member, true);
}

void MultiplayerUI::OnMemberLeft(RoomMember& member) {
  QelNetBehaviour::OnMemberLeft(member);
  OnPlayerCountChange();
  // Only a member who may still come back is announced; one whose seat was given up is not.
  if (member.IsInactive()) ShowConnectNotification(member, false);
}

// Statistics

void MultiplayerUI::UpdateHostStatus() {
  hostStatusDisplay->UpdateKey(Net::IsMaster() ? "net_stats_host" : "net_stats_client");
}

void MultiplayerUI::OnPlayerCountChange() {
  playerCountDisplay->UpdateConstText(
      std::to_string(QELSessionManager::GetActivePlayersInRoom().size()));
}

void MultiplayerUI::OnPingChange(int newPing) {
  pingDisplay->SetText(fmt::format("{}ms", newPing));
  if (QELMultiplayerManager::instance)
    pingImage->SetTexture(QELMultiplayerManager::instance->GetPingIcon(newPing));
}

Routine MultiplayerUI::UpdatePingLoop() {
  // The routine ends by itself, at most about a second after the network stops. It waits in real
  // time, so the ping keeps updating while the game is paused.
  while (isNetworkStarted) {
    OnPingChange(Net::RoundTripTime());
    co_await RealSeconds(1);
  }
}

Routine MultiplayerUI::UpdateBandwidthDisplay() {
  while (true) {
    // The wait stands at the top so that the early continue below still passes through it;
    // otherwise the loop would spin without yielding. Unlike the ping loop, this one starts in
    // OnStart and does not depend on the network state.
    co_await RealSeconds(1);
    const NetworkBandwidthController* meter = NetworkBandwidthController::instance;
    if (!showNetworkStats || !meter) continue;
    inBandwidthDisplay->SetText(
        LanguageManager::GetText("net_stats_in") + " " +
        NetworkBandwidthController::ToBandwidthStringWithUnit(meter->GetInBandwidth()));
    outBandwidthDisplay->SetText(
        LanguageManager::GetText("net_stats_out") + " " +
        NetworkBandwidthController::ToBandwidthStringWithUnit(meter->GetOutBandwidth()));
  }
}

// Notices

void MultiplayerUI::ShowConnectNotification(const RoomMember& member, bool isConnected) {
  // In the lobby the pedestals show who comes and goes, where this notice would cover them.
  if (!connectNotification || LobbyManager::IsInLobby()) return;
  Object& notice = connectNotification->GetObject();
  connectNotification->key = isConnected ? "notification_player_join" : "notification_player_left";
  connectNotification->UpdateConstText(member.Nickname());
  notice.SetActive(true);
  // An earlier notice may still be on show. Its tween must be stopped before the new one starts,
  // or its completion would hide the new notice too early.
  Tweens::Kill(notice);
  Tweens::Scale(notice, VEC_ONE, CONNECT_POP_DURATION)
      .From(FOLDED)
      .SetEase(Ease::OutElastic)
      .OnComplete(this, [this] {
        Object& shown = connectNotification->GetObject();
        // The time on show is the delay of this second tween and not a separate timer, so killing
        // the notice's tweens also cancels a pending hide. The whole run is 0.5 seconds to unfold,
        // the delay, and 0.25 seconds to fold.
        Tweens::Scale(shown, FOLDED, CONNECT_HIDE_DURATION)
            .SetDelay(CONNECT_NOTIFICATION_DURATION_IN_SECONDS)
            .SetEase(Ease::OutQuad)
            .OnComplete(this, [this] { connectNotification->GetObject().SetActive(false); });
      });
}

void MultiplayerUI::ShowOpenCageMessage(const BearCage& openedCage,
                                        const RoomMember& openingPlayer) {
  cageOpenNotification->SetActive(true);
  QELUtils::Invoke(*this, CAGE_NOTICE_DURATION, [this] { cageOpenNotification->SetActive(false); });
  // The cage's bear id leads to the bear's data, whose name key is then translated for the
  // message.
  cageOpenText->SetText(
      openingPlayer.Nickname() + " freed " +
      LanguageManager::GetText(BearsData::GetBearData(openedCage.bearID).GetNameKey()) +
      " out of their cage!");
}

void MultiplayerUI::ShowBossFightWaitFeedback(const std::vector<RoomMember*>& waitedPlayers) {
  // An empty list means that nobody is awaited any more, so it hides the notice and the text is
  // left alone.
  bossFightWaitNotification->SetActive(!waitedPlayers.empty());
  if (waitedPlayers.empty()) return;
  std::string names;
  // The separator goes before each name but the first: Ann and Bo give "Ann, Bo".
  for (const RoomMember* member : waitedPlayers)
    names += (names.empty() ? "" : ", ") + member->Nickname();
  bossFightWaitText->SetText(LanguageManager::GetText("ui_waiting_players") + " " + names);
}

// The vote window

void MultiplayerUI::UpdateVoteType(VoteManager::VoteType) {
  // A change of vote type makes the window count as unseen, so it is animated the next time it
  // shows.
  _hasSeenVoteUI = false;
  // The current pause state is passed in because no pause event comes with a new vote; without it
  // the window could open over the menu.
  DisplayVoteUI(GameManager::isGamePaused);
}

void MultiplayerUI::DisplayVoteUI(bool pauseMenuOpen) {
  const bool isShown = !pauseMenuOpen && VoteManager::IsVoting();
  voteNotificationUI->GetObject().SetActive(isShown);
  // The flag is touched only when the window is really shown. A vote that begins during a pause is
  // therefore animated when the menu closes, while opening and closing the menu later in the same
  // vote brings the window back without the animation.
  if (isShown && !std::exchange(_hasSeenVoteUI, true)) voteNotificationUI->AnimateNewVote();
}

}  // namespace Qel
