// The orbit camera for the ride on the giant Zavori, whose "up" may point anywhere. A rotation is
// (yaw, pitch) in degrees, within the ride's gravity frame.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class PlayerControllerBase;
class VirtualCamera;

class ZavoriCamera : public QelBehaviour {
 public:
  static void Describe(Type<ZavoriCamera>& type);
  void OnCreate() override;
  void OnLateFrame() override;

  /// Takes the place of the player's camera.
  void EnableCamera(bool enable);
  /// As if the player had turned it there.
  void SetTargetRot(Vec2 newTargetRot);
  Vec2 GetTargetRotationVector() const { return _targetRot; }
  void SetZavoriGravityRotation(Quat newValue) { _zavoriGravityRotation = newValue; }
  Vec3 GetWorldSpaceCamTargetPos() const;
  Quat GetWorldSpaceCamTargetRot() const;

  Ref<PlayerControllerBase> myPlayer;

 private:
  static constexpr float DISTANCE = 15;

  void FollowPlayer();
  void KeepClearOfWalls();
  Vec3 ViewDirection() const;

  Ref<VirtualCamera> companionCamera;
  float _lastCameraMove = -2;
  Vec2 _targetRot{0, 0};
  Vec2 _currentRot{0, 0};
  float _currentDistance = DISTANCE;
  Quat _zavoriGravityRotation = NO_ROTATION;
};

}  // namespace Qel
