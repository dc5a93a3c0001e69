// Moves the local player within a scene behind a radial wipe, so that the jump is never seen.
#pragma once

#include "game/camera/CameraMode.h"
#include "game/core/SingletonBehavior.h"

namespace Qel {

class Image;
class PlayerControllerBase;

struct TeleportParameters {
  /// Plays the wipe and runs the action behind it, moving nothing itself.
  static TeleportParameters AnimationOnly(Ref<PlayerControllerBase> player,
                                          std::function<void()> action) {
    return {.teleportedPlayer = std::move(player),
            .onTeleportAction = std::move(action),
            .onlyPlayAnimation = true};
  }

  Ref<PlayerControllerBase> teleportedPlayer;
  Vec3 playerPosition;
  Vec3 playerVelocity;
  bool setPlayerRotation = false;
  Quat playerRotation;
  Vec3 cameraPosition;
  /// Runs while the screen is covered, so it holds what it needs by Ref.
  std::function<void()> onTeleportAction;
  CameraMode newCameraMode = CameraMode::Free;
  bool dealDamageOnTeleport = false;
  bool onlyPlayAnimation = false;
};

class TeleportManager : public SingletonBehavior<TeleportManager> {
 public:
  static void Describe(Type<TeleportManager>& type);

  /// Does nothing for a remote player, whose own client moves it.
  void TeleportPlayer(TeleportParameters parameters) {
    TeleportPlayerDelayed(0, std::move(parameters));
  }
  void TeleportPlayerDelayed(float delay, TeleportParameters parameters);
  bool IsTeleporting() const { return _isTeleporting; }

 private:
  Routine Teleport(float delay, TeleportParameters parameters);
  Routine Wipe(bool isClosing);
  void MovePlayer(const TeleportParameters& parameters);
  static void PlaceCamera(CameraMode mode, Vec3 position);

  Ref<Image> transitionUI;
  bool _isTeleporting = false;
};

}  // namespace Qel
