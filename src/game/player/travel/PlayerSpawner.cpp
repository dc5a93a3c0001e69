/*
 * Places the party when a scene begins. SpawnAllPlayers restores the timer if needed, places or
 * creates the local bear, then gives the remote players their spots by slot. The static
 * targetSpawnerIndex picks the spawner and also decides about the timer and the intro. A routine
 * waits until the level is ready before it notes the spawn time that GetTimeSincePlayerSpawned
 * counts from.
 */
#include "game/player/travel/PlayerSpawner.h"

#include "engine/base/Lists.h"
#include "engine/net/Net.h"
#include "engine/world/Type.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/flow/TimerManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void PlayerSpawner::Describe(Type<PlayerSpawner>& type) {
  type.Field("networkPlayerTemplate", &PlayerSpawner::networkPlayerTemplate)
      .Field("onLocalPlayerSpawned", &PlayerSpawner::onLocalPlayerSpawned);
}

PlayerSpawner* PlayerSpawner::GetSpawnerByIndex(int index) {
  if (!game || game->playerSpawners.empty()) return nullptr;
  // With three spawners, index 4 gives 4 % 3 = 1, and -1 is first raised to 0.
  return game->playerSpawners[std::max(index, 0) % Count(game->playerSpawners)];
}

float PlayerSpawner::GetTimeSincePlayerSpawned() {
  const PlayerSpawner* spawner = lastLocalPlayerSpawner;
  return spawner && spawner->_isLocalPlayerReady ? Time::Now() - spawner->_localPlayerSpawnTime : 0;
}

void PlayerSpawner::SpawnAllPlayers() {
  UseLastTimerForSecondaryLevelEntrances();
  SpawnLocalPlayer();
  if (!session) return;
  for (const QELPlayerSessionData& entry : session->playerListData.GetPlayerDictionary()) {
    const RoomMember* member = entry.GetRoomPlayer();
    const NetworkPlayerController* remote = entry.GetOwnedPlayerController();
    // The local member is left out because SpawnLocalPlayer has already placed it; an entry
    // without a room member or a controller is passed over.
    if (member && !member->IsLocal() && remote)
      remote->playerController->SetSpawnPoint(GetSpawnTransformFromSlot(entry.GetSlot()));
  }
}

void PlayerSpawner::UseLastTimerForSecondaryLevelEntrances() {
  if (targetSpawnerIndex > 0 && TimerManager::instance)
    TimerManager::instance->RestorePreviousTimer();
}

void PlayerSpawner::SpawnLocalPlayer() {
  Log::Info("Spawning local player");
  lastLocalPlayerSpawner = this;
  PlayerBearController* bear = localPlayer;
  // A bear that already exists is kept and just gets a new spawn point; creating another would
  // leave the player with two.
  if (!bear && networkPlayerTemplate) {
    const Object& created = Net::Instantiate(networkPlayerTemplate->GetObject(),
                                             GetObject().Position(), GetObject().Rotation());
    bear = created.Require<NetworkPlayerController>().playerController;
  }
  if (bear) bear->SetSpawnPoint(GetSpawnTransformForLocalPlayer());
  onLocalPlayerSpawned.Raise();

  if (cameraManager) {
    cameraManager->playerCameraController->TryUpdateTargetPlayer();
    cameraManager->playerCameraController->CenterCamera();
  }
  // The index is handed over by value, so a change to the static one during the wait does not
  // affect this arrival's intro.
  StartRoutine(StartLevelWhenShown(targetSpawnerIndex));
}

Routine PlayerSpawner::StartLevelWhenShown(int spawnerIndex) {
  co_await Until([] { return LevelLoader::isLevelReadyToStart; });
  _localPlayerSpawnTime = Time::Now();
  _isLocalPlayerReady = true;
  // The intro belongs to the main entrance.
  if (spawnerIndex <= 0) game->EnableLevelIntroCinematic();
}

const Object& PlayerSpawner::GetSpawnTransformFromSlot(int slotIndex) const {
  const Object& spawner = GetObject();
  // With four children, slot 5 lands on child 1, so players may share a spot when there are more
  // slots than children. A negative slot or a spawner without children gives the spawner itself.
  return slotIndex < 0 || spawner.ChildCount() == 0
             ? spawner
             : spawner.Child(slotIndex % spawner.ChildCount());
}

const Object& PlayerSpawner::GetSpawnTransformForLocalPlayer() const {
  const QELPlayerSessionData* entry =
      session && Net::IsInRoom() ? session->playerListData.GetPlayerData(&Net::LocalMember())
                                 : nullptr;
  // Outside a room, or without an entry in the player list, -1 selects the spawner's own place.
  return GetSpawnTransformFromSlot(entry ? entry->GetSlot() : -1);
}

Vec3 PlayerSpawner::GetSpawnOffsetForLocalPlayer(Quat offsetRotation) const {
  // The inverse turns the world-space difference into the frame of the given rotation; with no
  // rotation it remains the plain difference.
  return Inverse(offsetRotation) *
         (GetSpawnTransformForLocalPlayer().Position() - GetObject().Position());
}

}  // namespace Qel
