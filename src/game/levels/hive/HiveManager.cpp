/*
 * Runs the hive level: it shows one area at a time, restores the bear's checkpoint after a reload,
 * and leads from the final boss to the credits. At scene start a pending respawn goes through
 * LoadCheckpoint, anything else begins in area 0, and then the saved run is applied to the fresh
 * level. The checkpoint request and the saved run are static, so they outlast the scene, and
 * OnSceneLoaded drops them once another scene loads. The ending is a set of separate operations,
 * each with its own delayed step.
 */
#include "game/levels/hive/HiveManager.h"

#include "engine/base/Lists.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/camera/staging/SkyboxCamera.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/progression/BearsData.h"
#include "game/core/save/SaveGame.h"
#include "game/core/settings/SettingsManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/menus/results/TimeResultsUI.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/player/ride/PlayerZavoriController.h"
#include "game/player/travel/TeleportTrigger.h"
#include "game/world/collectibles/Sticker.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

void HiveManager::Describe(Type<HiveManager>& type) {
  type.Field("areas", &HiveManager::areas)
      .Field("antiSkipColliders", &HiveManager::antiSkipColliders)
      .Field("checkpointEntrances", &HiveManager::checkpointEntrances)
      .Field("levelStickers", &HiveManager::levelStickers)
      .Field("zavoriCharacter", &HiveManager::zavoriCharacter)
      .Field("endingTeleporter", &HiveManager::endingTeleporter)
      .Field("endingUITransition", &HiveManager::endingUITransition)
      .Field("finalTimerScreen", &HiveManager::finalTimerScreen)
      .Operation("LoadArea", &HiveManager::LoadArea)
      .Operation("EnableFactoryFog", &HiveManager::EnableFactoryFog)
      .Operation("SetCheckpoint", &HiveManager::SetCheckpoint)
      .Operation("LoadCheckpoint", &HiveManager::LoadCheckpoint)
      .Operation("RemoveSkipCollider", &HiveManager::RemoveSkipCollider)
      .Operation("OnFinalBossBeaten", &HiveManager::OnFinalBossBeaten)
      .Operation("StartEndingScene", &HiveManager::StartEndingScene)
      .Operation("StartCredits", &HiveManager::StartCredits)
      .Operation("ActivateZavori", &HiveManager::ActivateZavori);
}

void HiveManager::OnSceneLoaded(const std::string& sceneName) {
  // A reload of the hive itself keeps the run, which is what makes a respawn possible.
  if (sceneName == "hive") return;
  savedState.reset();
  targetRespawnCheckpoint = 0;
}

void HiveManager::OnStart() {
  // No area has this number, so the first LoadArea can't be skipped as already loaded.
  _currentLoadedArea = -1;
  if (targetRespawnCheckpoint <= 0) {
    LoadArea(0);
    EnableFactoryFog(false);
  } else {
    // Takes the request and clears it in one step, so a later start doesn't reuse it. A request of
    // 3 leaves the checkpoint at 3 and the request at 0.
    _currentCheckpoint = std::exchange(targetRespawnCheckpoint, 0);
    LoadCheckpoint();
  }
  if (savedState) {
    savedState->LoadState();
  } else {
    // An empty record, whose LoadState does nothing until SaveCurrentState has filled it.
    savedState.emplace();
  }
}

void HiveManager::OnFrame() {
  // The flag is set only once the screen is known to exist, so the screen needs no check below.
  // Pause is ignored here during a cinematic.
  if (!_isFinalTimerDisplayed || !QELInput::pause || CinematicManager::IsCinematicRunning()) return;
  // Stops the screen's running tweens before it is hidden early.
  Tweens::Kill(finalTimerScreen->GetObject());
  HideFinalTimer();
}

// Areas and checkpoints

void HiveManager::LoadArea(int newArea) {
  if (newArea == _currentLoadedArea) return;
  for (int i = 0; i < Count(areas); ++i) {
    if (areas[i]) areas[i]->SetActive(i == newArea);
  }
  // Fog belongs to the factory area alone, so each change of area sets it on or off.
  EnableFactoryFog(newArea == FACTORY_AREA);
  _currentLoadedArea = newArea;
  if (SkyboxCamera::instance && HasIndex(SKYBOX_POSITION_OFFSETS, newArea)) {
    SkyboxCamera::instance->SetOffset(SKYBOX_POSITION_OFFSETS[newArea]);
  }
}

void HiveManager::EnableFactoryFog(bool enable) {
  if (cameraManager && cameraManager->playerCameraController) {
    cameraManager->playerCameraController->SetFogEnabled(enable);
  }
}

void HiveManager::SetCheckpoint(int newCheckpoint) {
  // Touching an earlier checkpoint changes nothing: at 4, a call with 2 leaves 4.
  _currentCheckpoint = std::max(_currentCheckpoint, newCheckpoint);
}

void HiveManager::LoadCheckpoint() {
  // Checkpoint n uses entry n - 1, so a number equal to the list's size is still valid.
  if (_currentCheckpoint < 0 || _currentCheckpoint > Count(checkpointEntrances)) return;
  if (_currentCheckpoint == 0) {
    LoadArea(0);
    if (localPlayer) localPlayer->ResetPosition();
  } else if (PlayerTrigger* entrance = checkpointEntrances[_currentCheckpoint - 1]) {
    if (_currentCheckpoint >= BACKYARD_CHECKPOINT) LoadArea(BACKYARD_AREA);
    // The volume's own actions put the bear in its place and show its area.
    if (localPlayer) entrance->AddNewPlayer(*localPlayer);
  }
  // Blockers behind the bear are cleared by number, as the fresh scene has them back. Checkpoint 2
  // removes the first, checkpoint 3 and later the first two.
  if (_currentCheckpoint >= 2) RemoveSkipCollider(0);
  if (_currentCheckpoint >= 3) RemoveSkipCollider(1);
}

void HiveManager::RemoveSkipCollider(int index) {
  // An empty list would give the clamp below an upper bound of -1, under its lower bound, and
  // there would be no entry to read.
  if (antiSkipColliders.empty()) return;
  const Ref<Object>& blocker =
      antiSkipColliders[std::clamp(index, 0, Count(antiSkipColliders) - 1)];
  if (blocker) blocker->SetActive(false);
}

// The end of the hive

void HiveManager::OnFinalBossBeaten() {
  // Locked before the screen check, so the time stops even in a scene without a results screen.
  TimerManager::instance->LockTimer(true);
  if (!finalTimerScreen) return;
  Object& screen = finalTimerScreen->GetObject();
  screen.SetActive(true);
  finalTimerScreen->DisplayTimeResults(BearsData::GetBearData(BearsData::HIVE_BEAR_ID));
  // Still runs after an early dismissal by pause, and then just hides the screen again.
  QELUtils::Invoke(*this, FINAL_TIMER_DURATION, [this] { HideFinalTimer(); });
  if (!SettingsManager::IsTimerEnabled()) {
    // With the timer setting off, the screen stays active but is scaled to nothing. The displayed
    // flag stays false, so OnFrame doesn't react to pause for it.
    screen.SetLocalScale(VEC_ZERO);
    return;
  }
  _isFinalTimerDisplayed = true;
}

void HiveManager::HideFinalTimer() {
  if (finalTimerScreen) finalTimerScreen->GetObject().SetActive(false);
  _isFinalTimerDisplayed = false;
}

void HiveManager::StartEndingScene() {
  if (endingTeleporter) endingTeleporter->TeleportInstant();
  if (endingUITransition) endingUITransition->SetActive(true);
  // Pausing is blocked for 3 seconds from the teleport. The flag is static, so the callback needs
  // nothing from this object.
  GameManager::canPause = false;
  QELUtils::Invoke(*this, ENDING_PAUSE_BLOCK, [] { GameManager::canPause = true; });
}

// Only the scene load waits for the 2 seconds. The speedrun timer, the hub's ending flag and the
// save are dealt with right away.
void HiveManager::StartCredits() {
  StartRoutine(LoadCreditsAfterDelay());
  TimerManager::instance->EndSpeedrunTimer();
  HubManager::shouldLoadEndingScene = true;
  gameSaveData().SetFinalBossBeaten();
}

Routine HiveManager::LoadCreditsAfterDelay() {
  co_await Seconds(CREDITS_DELAY);
  LevelLoader::LoadLevel("credits", 0, false, true);
}

bool HiveManager::IsZavoriActive() const { return zavoriCharacter && zavoriCharacter->IsActive(); }

void HiveManager::ActivateZavori() {
  if (zavoriCharacter) zavoriCharacter->Activate();
}

}  // namespace Qel
