// A volume that sends the player who enters it somewhere else in the scene.
#pragma once

#include "engine/world/SceneEvent.h"
#include "game/camera/CameraMode.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class TeleportTrigger : public PlayerTrigger {
 public:
  enum class TeleportRelativeMode { UseAbsolutePosition, UsePositionRelativeToTeleporter };

  static void Describe(Type<TeleportTrigger>& type);
  void OnStart() override;

  void TeleportPlayer(PlayerControllerBase& teleportedPlayer);
  /// The local player.
  void TeleportPlayerDelayed(float delay);
  /// The local player, without the wipe. Like the next, it takes its target as a world position.
  void TeleportInstant();
  void ForcePlayerCameraPos();

  Vec3 GetTargetPlayerPos() const { return Origin() + Facing() * newPlayerPosition; }
  Vec3 GetTargetPlayerVelocity() const { return Facing() * newPlayerVelocity; }
  Quat GetTargetPlayerRot() const { return Facing() * Euler(0, newPlayerRotation, 0); }
  Vec3 GetTargetCameraPos() const { return Origin() + Facing() * newCameraPosition; }

  /// While the screen is covered.
  SceneEvent<> onTeleportAction;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  bool IsRelative() const {
    return relativeMode == TeleportRelativeMode::UsePositionRelativeToTeleporter;
  }
  Vec3 Origin() const { return IsRelative() ? GetObject().Position() : VEC_ZERO; }
  Quat Facing() const { return IsRelative() ? GetObject().Rotation() : NO_ROTATION; }

  TeleportRelativeMode relativeMode = TeleportRelativeMode::UsePositionRelativeToTeleporter;
  Vec3 newPlayerPosition;
  Vec3 newPlayerVelocity;
  bool setPlayerRotation = false;
  float newPlayerRotation = 0;  // yaw
  Vec3 newCameraPosition;
  CameraMode newCameraMode = CameraMode::Free;
  bool disableOnMission = false;
  bool dealDamageOnTeleport = false;
};

}  // namespace Qel
