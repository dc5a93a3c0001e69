/*
 * Carries the local bear through the course with two teleports, and leaves the work that depends
 * on its being there to callbacks run on arrival. Creation sends the bear to the start, where the
 * clock is shown and zeroed; the timer zones then add and remove themselves from one shared list,
 * and whether that list is empty decides the lock on the clock. Winning and simply leaving share
 * the same way out, so _wonChallenge is what tells the arrival in the hub which of the two took
 * place.
 */
#include "game/levels/hub/ClimbChallengeController.h"

#include "engine/base/Lists.h"
#include "engine/world/Type.h"
#include "game/core/flow/TeleportManager.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/save/SaveGame.h"
#include "game/core/save/SaveManager.h"
#include "game/core/settings/SettingsManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr Vec3 CAMERA_OFFSET{0, 2, -6};  // in the frame of the place the bear is taken to

}  // namespace

void ClimbChallengeController::Describe(Type<ClimbChallengeController>& type) {
  using Self = ClimbChallengeController;
  type.Field("playerStartPos", &Self::playerStartPos, Required)
      .Field("playerExitPos", &Self::playerExitPos, Required)
      .Operation("OnActivateFinalLever", &Self::OnActivateFinalLever)
      .Operation("WinClimbChallenge", &Self::WinClimbChallenge)
      .Operation("ExitChallenge", &Self::ExitChallenge);
}

void ClimbChallengeController::OnCreate() {
  instance = this;
  // The callback keeps a Ref and tests it, as the controller may be gone by the time the teleport
  // reports arrival.
  MoveLocalPlayerTo(*playerStartPos, [self = Ref(this)] {
    if (self) self->OnArrivalAtStart();
  });
}

void ClimbChallengeController::OnDisable() {
  // Cleared only if the slot still holds this controller: a newer one may have taken it in
  // OnCreate, and must stay the active one.
  if (instance == this) instance = nullptr;
}

void ClimbChallengeController::MoveLocalPlayerTo(const Object& point,
                                                 std::function<void()> onArrival) {
  // Without a local bear or a teleport manager nothing moves, and onArrival is dropped with it.
  if (!localPlayer || !TeleportManager::instance) return;
  TeleportManager::instance->TeleportPlayer({.teleportedPlayer = localPlayer,
                                             .playerPosition = point.Position(),
                                             .cameraPosition = point.TransformPoint(CAMERA_OFFSET),
                                             .onTeleportAction = std::move(onArrival)});
}

void ClimbChallengeController::OnArrivalAtStart() {
  // The teleport request carries positions only, so the facing is set once the bear has arrived.
  if (localPlayer) localPlayer->SetRotation(playerStartPos->Rotation());
  SettingsManager::TryShowTimer();
  TimerManager::instance->SetTimer(0);
}

// Timer zones

void ClimbChallengeController::AddPlayerTrigger(ClimbChallengeTimerTrigger& trigger) {
  // Zones may overlap. A bear that enters A, then B, then leaves A still has B in the list, so the
  // clock stays held until B is left too.
  if (!Contains(_activeTriggers, Ref(&trigger))) _activeTriggers.emplace_back(&trigger);
  UpdateTimerLock();
}

void ClimbChallengeController::RemovePlayerTrigger(ClimbChallengeTimerTrigger& trigger) {
  std::erase(_activeTriggers, Ref(&trigger));
  UpdateTimerLock();
}

// The clock is held in a zone, and starts again from 0, by itself once the bear moves, as the bear
// leaves the last one.
void ClimbChallengeController::UpdateTimerLock() {
  TimerManager& timer = *TimerManager::instance;
  // Both branches act only when the lock has to change, so entering a second zone does nothing
  // more, and the clock is zeroed once, on leaving the last.
  if (IsInTimerZone() && !timer.IsLocked()) {
    timer.LockTimer(true);
  } else if (!IsInTimerZone() && timer.IsLocked()) {
    timer.LockTimer(false);
    timer.SetTimer(0);
  }
}

// The end

void ClimbChallengeController::OnActivateFinalLever(bool leverState) {
  if (leverState) WinClimbChallenge();
}

void ClimbChallengeController::WinClimbChallenge() {
  // Set before the exit starts, because OnArrivalInTheHub reads it to decide on the statue.
  _wonChallenge = true;
  gameSaveData().SetClimbChallengeCompleted();
  // Written now, so that the win survives whatever comes, and a host's party sees its statue.
  SaveManager::SaveFileToDisk();
  TimerManager::instance->LockTimer(true);  // the time achieved stays on show
  ExitChallenge();
}

void ClimbChallengeController::ExitChallenge() {
  if (!HubManager::instance) return;
  MoveLocalPlayerTo(*playerExitPos, [self = Ref(this)] {
    if (self) self->OnArrivalInTheHub();
  });
}

void ClimbChallengeController::OnArrivalInTheHub() {
  if (localPlayer) localPlayer->SetRotation(playerExitPos->Rotation());
  HubManager* hub = HubManager::instance;
  if (!hub) return;
  // The course is unloaded last, after the last use of this controller's own state.
  if (_wonChallenge) hub->TryEnableGoldenStatue();
  hub->LoadClimbChallenge(false);
}

void ClimbChallengeTimerTrigger::Describe(Type<ClimbChallengeTimerTrigger>& type) {
  type.Extends<PlayerTrigger>().Field("challengeController",
                                      &ClimbChallengeTimerTrigger::challengeController, Required);
}

// Only the local bear's clock runs here; the others' run in their own games.
void ClimbChallengeTimerTrigger::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (enteringPlayer.IsLocalPlayer()) challengeController->AddPlayerTrigger(*this);
}

void ClimbChallengeTimerTrigger::OnPlayerExit(PlayerControllerBase* exitingPlayer) {
  if (exitingPlayer && exitingPlayer->IsLocalPlayer())
    challengeController->RemovePlayerTrigger(*this);
}

}  // namespace Qel
