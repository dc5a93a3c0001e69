/*
 * Sends players to a set place, with velocity, rotation and camera to match. Entering, the delayed
 * call and direct calls meet in TeleportPlayer, which resolves the targets and hands one request
 * to the TeleportManager. TeleportInstant goes around that manager and moves the local player
 * itself. Depending on relativeMode, the targets of a request are measured from the trigger or
 * from the scene's origin.
 */
#include "game/player/travel/TeleportTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/world/Type.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/TeleportManager.h"
#include "game/levels/missions/MissionManager.h"
#include "game/player/PlayerBearController.h"
#include "game/world/vehicles/VehicleBase.h"

namespace Qel {

void TeleportTrigger::Describe(Type<TeleportTrigger>& type) {
  type.Extends<PlayerTrigger>()
      .Field("newPlayerPosition", &TeleportTrigger::newPlayerPosition)
      .Field("relativeMode", &TeleportTrigger::relativeMode)
      .Field("newPlayerVelocity", &TeleportTrigger::newPlayerVelocity)
      .Field("setPlayerRotation", &TeleportTrigger::setPlayerRotation)
      .Field("newPlayerRotation", &TeleportTrigger::newPlayerRotation)
      .Field("newCameraPosition", &TeleportTrigger::newCameraPosition)
      .Field("newCameraMode", &TeleportTrigger::newCameraMode)
      .Field("disableOnMission", &TeleportTrigger::disableOnMission)
      .Field("dealDamageOnTeleport", &TeleportTrigger::dealDamageOnTeleport)
      .Field("onTeleportAction", &TeleportTrigger::onTeleportAction)
      .Operation("TeleportPlayerDelayed", &TeleportTrigger::TeleportPlayerDelayed)
      .Operation("TeleportInstant", &TeleportTrigger::TeleportInstant)
      .Operation("ForcePlayerCameraPos", &TeleportTrigger::ForcePlayerCameraPos);
}

void TeleportTrigger::OnStart() {
  if (!disableOnMission || !MissionManager::IsMissionValid()) return;
  // The collider and this component are both removed, while the object they sit on remains.
  Destroy(GetTrigger());
  Destroy(*this);
}

void TeleportTrigger::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (enteringPlayer.IsPlayerDead() || enteringPlayer.ignoreAllCollisions) return;
  // The vehicle is halted here and not in TeleportPlayer, so a delayed or direct teleport leaves
  // its speed alone.
  if (enteringPlayer.IsInVehicle() && enteringPlayer.GetVehicle())
    enteringPlayer.GetVehicle()->StopAllVelocity();
  TeleportPlayer(enteringPlayer);
}

void TeleportTrigger::TeleportPlayer(PlayerControllerBase& teleportedPlayer) {
  // Requests are not queued: one that arrives during another teleport is dropped.
  if (TeleportManager::instance->IsTeleporting()) return Log::Info("Multiple teleporters!!!");
  // The manager may run this after the trigger is gone, so it holds a Ref and tests it instead of
  // using a bare this.
  const auto action = [self = Ref(this)] {
    if (self) self->onTeleportAction.Raise();
  };
  // The targets are worked out now, so a trigger that moves later does not shift them. For an
  // unturned trigger at (10, 0, 0), a newPlayerPosition of (0, 0, 5) means (10, 0, 5) in relative
  // mode and (0, 0, 5) in absolute mode.
  TeleportManager::instance->TeleportPlayer({.teleportedPlayer = teleportedPlayer,
                                             .playerPosition = GetTargetPlayerPos(),
                                             .playerVelocity = GetTargetPlayerVelocity(),
                                             .setPlayerRotation = setPlayerRotation,
                                             .playerRotation = GetTargetPlayerRot(),
                                             .cameraPosition = GetTargetCameraPos(),
                                             .onTeleportAction = action,
                                             .newCameraMode = newCameraMode,
                                             .dealDamageOnTeleport = dealDamageOnTeleport});
}

void TeleportTrigger::TeleportPlayerDelayed(float delay) {
  QELUtils::Invoke(*this, delay, [this] {
    // The player is looked up when the delay ends, not when the call is made.
    if (localPlayer) TeleportPlayer(*localPlayer);
  });
}

void TeleportTrigger::TeleportInstant() {
  if (!localPlayer) return;
  // Just the position changes here: velocity, rotation, damage and onTeleportAction belong to the
  // manager's request. The camera follows a tenth of a second later.
  localPlayer->SetPosition(newPlayerPosition);
  QELUtils::Invoke(*this, 0.1f, [this] { ForcePlayerCameraPos(); });
}

void TeleportTrigger::ForcePlayerCameraPos() {
  cameraManager->playerCameraController->SetCameraPos(newCameraPosition);
}

}  // namespace Qel
