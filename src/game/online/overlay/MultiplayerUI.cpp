#include "game/online/overlay/MultiplayerUI.h"

#include "engine/content/Scenes.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/menus/pause/PauseMenuManager.h"
#include "game/online/vote/VoteManager.h"
#include "game/online/vote/VoteUI.h"

namespace Qel {
namespace {

constexpr const char* SCENE = "ui_multiplayer";

}  // namespace

void MultiplayerUI::Describe(Type<MultiplayerUI>& type) {
  type.Extends<QelNetBehaviour>().Field("voteNotificationUI", &MultiplayerUI::voteNotificationUI,
                                        Required);
}

void MultiplayerUI::LoadMultiplayerUI() {
  if (!Scenes::Find(SCENE)) Scenes::Load(SCENE, LoadMode::Additive);
}

void MultiplayerUI::UnloadMultiplayerUI() {
  if (Scenes::Find(SCENE)) Scenes::UnloadAsync(SCENE);
  if (instance) Destroy(instance->GetObject());
  instance = nullptr;
}

void MultiplayerUI::OnCreate() {
  instance = this;
  GetObject().KeepAcrossLoads();
}

void MultiplayerUI::OnNetworkStart() {
  VoteUI* window = voteNotificationUI;
  VoteManager::OnVoteTypeUpdated.Subscribe(this, &MultiplayerUI::UpdateVoteType);
  VoteManager::OnVoteAnswersUpdated.Subscribe(window, &VoteUI::UpdateVoteCounters);
  VoteManager::OnVoteTimerUpdated.Subscribe(window, &VoteUI::UpdateTimer);
  PauseMenuManager::OnTogglePauseMenu.Subscribe(this, &MultiplayerUI::DisplayVoteUI);
}

void MultiplayerUI::UpdateVoteType() {
  _hasSeenVoteUI = false;
  DisplayVoteUI(GameManager::isGamePaused);
}

void MultiplayerUI::DisplayVoteUI(bool pauseMenuOpen) {
  const bool isShown = !pauseMenuOpen && VoteManager::IsVoting();
  voteNotificationUI->GetObject().SetActive(isShown);
  if (isShown && !std::exchange(_hasSeenVoteUI, true)) voteNotificationUI->AnimateNewVote();
}

}  // namespace Qel
