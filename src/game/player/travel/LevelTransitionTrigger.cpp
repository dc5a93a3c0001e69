/*
 * Stops players who step into an entrance or an exit, and brings the party to the target scene or
 * sends them back. A bear that enters is made inactive and listed in _waitingPlayers; the local
 * player then gets a dialog, or goes straight to AcceptLevelEnter. That loads the scene when
 * offline and asks for a vote when online, while DeclineLevelEnter empties the list and frees the
 * bears. The second trigger adds a scene to the running one and afterwards has another trigger
 * unload its objects.
 */
#include "game/player/travel/LevelTransitionTrigger.h"

#include "engine/base/Lists.h"
#include "engine/base/Node.h"
#include "engine/content/Scenes.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/flow/TimerManager.h"
#include "game/levels/LevelExit.h"
#include "game/levels/missions/MissionManager.h"
#include "game/menus/windows/MoleLevelEnterUI.h"
#include "game/online/session/QELSessionManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/travel/TeleportTrigger.h"
#include "game/world/triggers/UnloadObjectsTrigger.h"

namespace Qel {

void LevelTransitionTrigger::Describe(Type<LevelTransitionTrigger>& type) {
  type.Extends<PlayerTrigger>()
      .Field("targetScene", &LevelTransitionTrigger::targetScene, Required)
      .Field("spawnerIndex", &LevelTransitionTrigger::spawnerIndex)
      .Field("cameraAnchor", &LevelTransitionTrigger::cameraAnchor)
      .Field("declineTeleporter", &LevelTransitionTrigger::declineTeleporter)
      .Field("levelDisplayName", &LevelTransitionTrigger::levelDisplayName)
      .Field("showMoleDialogUI", &LevelTransitionTrigger::showMoleDialogUI)
      .Field("isExitTrigger", &LevelTransitionTrigger::isExitTrigger)
      .Operation("SetTimerValid", &LevelTransitionTrigger::SetTimerValid);
}

VoteManager::VoteType LevelTransitionTrigger::GetVoteType() const {
  return isExitTrigger ? VoteManager::VoteType::ExitMoleLevel
                       : VoteManager::VoteType::EnterMoleLevel;
}

// The trigger has to be in the game manager's list before a vote can name it, and its index there
// has to fit into a byte, so 0 to 255.
uint8_t LevelTransitionTrigger::triggerId() const {
  const int index = IndexOf(game->levelTransitionTriggers, this);
  if (index < 0)
    throw std::logic_error("it is missing from the game manager's levelTransitionTriggers");
  return index;
}

void LevelTransitionTrigger::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  // This comes before the bear is made inactive. Otherwise a player who enters during a load or a
  // mission would be stuck without a dialog to free them.
  if (LevelLoader::isLoading || MissionManager::IsMissionRunning()) return;
  if (auto* bear = dynamic_cast<PlayerBearController*>(&enteringPlayer))
    bear->ForceNewState(PlayerStateType::Inactive);
  // Remote players are parked and listed as well, so that a decline can release them; the timer,
  // the vote and the dialog below concern the local player alone.
  _waitingPlayers.emplace_back(enteringPlayer);
  if (!enteringPlayer.IsLocalPlayer()) return;

  StopLevelTimer();
  // Walking into a trigger of the same kind as the vote under way counts as a yes.
  if (VoteManager::GetCurrentVoteType() == GetVoteType()) VoteManager::AcceptVote();
  showMoleDialogUI ? ShowDialog() : AcceptLevelEnter();
}

void LevelTransitionTrigger::StopLevelTimer() const {
  TimerManager* timer = TimerManager::instance;
  if (!timer) return;
  // Leaving a mole level by its exit locks the timer; in other cases it is merely stopped.
  const bool isFinishLine = isExitTrigger && game->levelType == GameManager::LevelType::Mole;
  isFinishLine ? timer->LockTimer(true) : timer->StopTimer();
}

void LevelTransitionTrigger::ShowDialog() {
  game->moleDialog->DisplayMoleLevelTransitionDialog(*this);
  // The dialog does not depend on the camera: without an anchor or a cinematic manager the view
  // stays as it is.
  if (!cameraAnchor || !cinematicManager) return;
  cameraManager->SetTransitionSmoothing(0.25f);
  // The shot has no length of its own, so DeclineLevelEnter has to end it.
  cinematicManager->StartCinematic({.position = cameraAnchor->Position(),
                                    .rotation = EulerAngles(cameraAnchor->Rotation()),
                                    .cameraMode = CameraMode::Wait,
                                    .duration = Cinematic::UNTIL_ENDED});
}

void LevelTransitionTrigger::AcceptLevelEnter() {
  // Online nothing is loaded from here; the request carries the vote type and this trigger's
  // index.
  if (!QELSessionManager::IsOnline()) return EnterLevel();
  VoteManager::RequestNewVote(GetVoteType(), triggerId());
  if (LevelExit::currentLevelExit) LevelExit::currentLevelExit->OnCancelPlatform();
}

void LevelTransitionTrigger::EnterLevel() {
  if (game->moleDialog) game->moleDialog->ShowWindow(false);
  LevelLoader::LoadLevel(targetScene, spawnerIndex, true, true);
}

void LevelTransitionTrigger::DeclineLevelEnter() {
  constexpr float REARM_DELAY = 0.5f;
  if (cinematicManager) cinematicManager->EndCinematic();
  // The list is swapped for an empty one before the loop, so a player who enters again while this
  // runs is added to the new list and does not disturb the one being walked.
  for (PlayerControllerBase* player : Living(std::exchange(_waitingPlayers, {}))) {
    if (declineTeleporter) declineTeleporter->TeleportPlayer(*player);
    if (auto* bear = dynamic_cast<PlayerBearController*>(player)) bear->GoToDefaultState();
    // The player is taken off the trigger half a second later and may be destroyed by then, hence
    // the Ref and the test.
    QELUtils::Invoke(*this, REARM_DELAY, [this, waited = Ref(player)] {
      if (waited) RemovePlayer(*waited);
    });
  }
}

void AsyncLevelLoadTrigger::Describe(Type<AsyncLevelLoadTrigger>& type) {
  type.Extends<PlayerTrigger>()
      .Field("additiveLevelName", &AsyncLevelLoadTrigger::additiveLevelName)
      .Field("unloadTrigger", &AsyncLevelLoadTrigger::unloadTrigger)
      .Operation("LoadAdditiveScene", &AsyncLevelLoadTrigger::LoadAdditiveScene);
}

void AsyncLevelLoadTrigger::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (enteringPlayer.IsLocalPlayer()) LoadAdditiveScene();
}

void AsyncLevelLoadTrigger::LoadAdditiveScene() {
  if (!IsEnabled()) return;
  // Disabling itself first makes this a one-time action: a second entry or call returns at the
  // check above.
  SetEnabled(false);
  StartRoutine(LoadThenUnloadObjects());
}

Routine AsyncLevelLoadTrigger::LoadThenUnloadObjects() {
  // If the scene is already there, the load is skipped but the objects are still unloaded.
  if (!QELUtils::IsSceneLoaded(additiveLevelName)) {
    const auto load = Scenes::LoadAsync(additiveLevelName, LoadMode::Additive);
    if (!load) throw ContentError(fmt::format("no scene \"{}\" to load", additiveLevelName));
    // The old objects go after the new scene has finished loading, so that there is no gap between
    // the two.
    co_await Until([&] { return load->isDone; });
  }
  if (unloadTrigger) unloadTrigger->UnloadObjects();
}

}  // namespace Qel
