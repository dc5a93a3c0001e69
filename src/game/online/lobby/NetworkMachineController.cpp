/*
 * Takes the local player from the hub into the lobby and back. Going in disables the bear, removes
 * the HUD, raises the machine's camera and loads the lobby scene beside the hub; a routine then
 * waits for the lobby manager to exist before showing it. Coming out undoes the camera and HUD
 * changes and, if a party was formed, plays the opening effects. OnEnterNetwork and OnExitNetwork
 * mark the two ends for listeners.
 */
#include "game/online/lobby/NetworkMachineController.h"

#include <limits>

#include "engine/animation/Animator.h"
#include "engine/content/Scenes.h"
#include "engine/net/Net.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/SaveManager.h"
#include "game/online/lobby/LobbyManager.h"
#include "game/online/session/OfflineModeManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/travel/PlayerSpawner.h"
#include "game/world/triggers/InteractionTrigger.h"

namespace Qel {
namespace {

constexpr float SHOW_DELAY = 0.5f;  // seconds of game time
// The wait is checked in steps: a lobby manager that appears 0.6 seconds after the interaction is
// missed at 0.5 and found at about 0.7.
constexpr float LOOK_AGAIN_DELAY = 0.2f;
constexpr float FX_DELAY = 3;
constexpr int LOBBY_SPAWNER_INDEX = 1;

}  // namespace

void NetworkMachineController::Describe(Type<NetworkMachineController>& type) {
  using Self = NetworkMachineController;
  type.Field("machineCamera", &Self::machineCamera)
      .Field("diaphragmAnimator", &Self::diaphragmAnimator)
      .Field("interactionTrigger", &Self::interactionTrigger)
      .Field("enabledComputerObjects", &Self::enabledComputerObjects)
      .Field("disabledComputerObjects", &Self::disabledComputerObjects)
      .Field("fxSpawn", &Self::fxSpawn)
      .Field("openSoundEvent", &Self::openSoundEvent)
      .Operation("OnPlayerInteractWithMachine", &Self::OnPlayerInteractWithMachine);
}

void NetworkMachineController::OnCreate() {
  instance = this;
  EnableVirtualCamera(false);
}

void NetworkMachineController::OnStart() {
  EnableComputerVisuals(IsAllowedToInteractWithMachine());
}

void NetworkMachineController::OnDestroy() {
  // A newer machine may already have taken the slot, and its registration must not be erased by
  // the old one.
  if (instance == this) instance = nullptr;
}

bool NetworkMachineController::IsAllowedToInteractWithMachine() {
  return !QELSessionManager::IsOnline() && !SaveManager::isPlayingOnSpeedrunSave;
}

void NetworkMachineController::EnableComputerVisuals(bool enable) {
  // The two lists are opposites: one is shown while the machine can be used, the other while it
  // cannot. Empty entries are skipped.
  for (Object* object : enabledComputerObjects) {
    if (object) object->SetActive(enable);
  }
  for (Object* object : disabledComputerObjects) {
    if (object) object->SetActive(!enable);
  }
}

void NetworkMachineController::EnableVirtualCamera(bool enable) {
  if (!machineCamera) return;
  // The machine's priority of 1000 is one below the lobby camera's 1001. Turning the camera off
  // also drops the priority to 0.
  machineCamera->priority = enable ? MACHINE_CAMERA_PRIORITY : 0;
  machineCamera->GetObject().SetActive(enable);
}

// Going in

void NetworkMachineController::OnPlayerInteractWithMachine() {
  // The rule is checked again at the moment of use, since the visuals reflect it only as of the
  // last time they were set.
  if (!IsAllowedToInteractWithMachine()) return;
  if (localPlayer) localPlayer->SetActive(false);
  // The same rule name is used in OnPlayerExitMachine to give the HUD back, so both calls must
  // keep using HUD_RULE.
  if (game) game->SetRemovedPlayerUiRule(HUD_RULE, true, /*forceExitPause=*/true);
  if (cameraManager) cameraManager->EnableSmoothTransition(true);
  EnableVirtualCamera(true);
  // Additive loading keeps the hub in place, and the check avoids loading a second copy when the
  // scene is still there from an earlier visit.
  if (!QELUtils::IsSceneLoaded(LOBBY_SCENE)) Scenes::LoadAsync(LOBBY_SCENE, LoadMode::Additive);
  StartRoutine(TryShowLobby());
  if (interactionTrigger) interactionTrigger->ForcePlayersOutOfRange();
}

Routine NetworkMachineController::TryShowLobby() {
  // Loading is asynchronous, so the lobby manager may not exist yet when this delay ends; the loop
  // below covers the rest.
  co_await Seconds(SHOW_DELAY);
  while (!LobbyManager::instance) co_await Seconds(LOOK_AGAIN_DELAY);
  LobbyManager::instance->ShowLobbyScene(true);
  OnEnterNetwork.Raise();
}

// Coming out

void NetworkMachineController::OnPlayerExitMachine(bool enterMultiplayer) {
  if (!localPlayer && !Net::IsInRoom()) {
    // With neither a bear nor a room, a solo room is started. The spawner index is set first so
    // that it is in place when that start begins.
    PlayerSpawner::targetSpawnerIndex = LOBBY_SPAWNER_INDEX;
    OfflineModeManager::TryStartOfflineMode();
  }
  if (cameraManager) cameraManager->EnableSmoothTransition(true);
  if (localPlayer) localPlayer->GoToDefaultState();
  if (game) game->SetRemovedPlayerUiRule(HUD_RULE, false);
  EnableVirtualCamera(false);
  if (enterMultiplayer) {
    Audio::Post(openSoundEvent, GetObject());
    // IsAllowedToInteractWithMachine refuses online players, so the computer is shown as
    // unavailable once a party begins.
    EnableComputerVisuals(false);
    QELUtils::Invoke(*this, FX_DELAY, [this] {
      if (fxSpawn) fxSpawn->SetActive(true);
    });
  }
  OnExitNetwork.Raise();
}

void NetworkMachineController::OpenDiaphragm(bool open, float delay) {
  // A delay of practically zero acts at once and needs no routine, so it works on an inactive
  // object too. A longer delay, say 1.5 seconds, is dropped if the object is inactive.
  if (delay < std::numeric_limits<float>::epsilon()) {
    if (diaphragmAnimator) diaphragmAnimator->SetBool("Open", open);
    return;
  }
  if (GetObject().IsActive()) StartRoutine(SetDiaphragmLater(open, delay));
}

Routine NetworkMachineController::SetDiaphragmLater(bool open, float delay) {
  co_await Seconds(delay);
  if (diaphragmAnimator) diaphragmAnimator->SetBool("Open", open);
}

}  // namespace Qel
