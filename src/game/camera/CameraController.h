// The player's camera: it orbits the local bear, turns by stick or finger, swings in behind a bear
// that runs across the view, draws back with speed and keeps in front of walls.
// A rotation is (yaw, pitch), in degrees.
#pragma once

#include <optional>

#include "engine/world/Layers.h"
#include "game/camera/CameraMode.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class VirtualCamera;

class CameraController : public QelBehaviour {
 public:
  static constexpr float PLAYER_MIN_CAMERA_DISTANCE = 5;
  static constexpr float PLAYER_MAX_CAMERA_DISTANCE = 10;
  static constexpr float VEHICLE_MIN_CAMERA_DISTANCE = 5;
  static constexpr float VEHICLE_MAX_CAMERA_DISTANCE = 6;
  static constexpr float BEAR_HEAD_OFFSET = 1.1f;
  static constexpr float DEFAULT_FOV = 60;
  static constexpr float DEFAULT_PITCH = 20;
  static constexpr float FOLLOW_DELAY = 3;  // seconds after the player last turned it

  static void Describe(Type<CameraController>& type);
  void OnCreate() override;
  void OnLateFrame() override;

  bool HasTargetPlayer() const { return _targetPlayer; }
  PlayerBearController* GetTargetPlayer() const { return _targetPlayer; }
  void TryUpdateTargetPlayer();
  /// The centre of the orbit.
  Vec3 GetPlayerHeadPos() const;
  void SetPlayerHeadOffset(float offset) { playerHeadOffset = offset; }
  Vec3 GetFreeCamTargetPos() const;
  Quat GetFreeCamTargetRot() const;
  /// So close that the bear had better not be drawn.
  bool IsPlayerTooClose() const;

  /// Swings in behind the bear.
  void CenterCamera();
  /// Jumps there, looking at the bear.
  void SetCameraPos(Vec3 newPos);
  /// Takes only the compass direction from there to the bear.
  void SetCameraPosNormalized(Vec3 newPos);
  void GotoStartPos() { SetCameraPos(startPos); }
  /// Turns to that yaw the short way.
  void SetHorizontalRotation(float newRot);
  /// As if the player had turned it there.
  void SetTargetRot(Vec2 newTargetRot);
  Vec2 GetRawTargetRotation() const { return currentRot; }
  void SetCameraDistance(float minDistance, float maxDistance);
  void ResetCameraDistance() {
    SetCameraDistance(PLAYER_MIN_CAMERA_DISTANCE, PLAYER_MAX_CAMERA_DISTANCE);
  }
  /// Follows the bear again at once, without the usual wait after the player has turned it.
  void StopDrag() { lastCameraMove = -INFINITE; }

  /// Widens the view by this much; it eases back by itself.
  void ZoomKick(float offset) { SetFov(DEFAULT_FOV + offset); }
  void SetFov(float newFov);
  float GetFov() const;
  void SetFogEnabled(bool enable);
  void TogglePauseParticles(bool enable);

  // Shared with the other cameras that the player steers.

  /// The degrees by which stick and finger ask to turn in this much time.
  static Vec2 TurnInput(float deltaTime);
  static float SignedSensitivity() {
    return invertCamera ? -cameraDragSensitivity : cameraDragSensitivity;
  }
  /// The two multiplied; empty when the input is too slight to count.
  static std::optional<Vec2> TurnOfThisFrame();
  /// How far from `centre` a camera may stay whose way to `wanted` is blocked; else empty.
  std::optional<float> RoomBeforeWall(Vec3 centre, Vec3 present, Vec3 wanted) const;
  /// Where a camera on its way to `wanted` may stand and still see the bear's head: in front of
  /// the first wall between them.
  Vec3 KeepBearInSight(Vec3 wanted) const;

  static inline float cameraDragSensitivity = 1;
  static inline bool invertCamera = false;

  /// Keeps the field of view from easing back.
  bool overrideFOV = false;

 private:
  void UpdateFreeCamera(float deltaTime);
  void TurnByHand(Vec2 turn);
  void FollowPlayer(Vec3 velocity, bool isInVehicle, float deltaTime);
  void KeepClearOfWalls();
  bool IsHeadInsideAWall() const;
  Quat OrbitRotation() const { return Euler(currentRot.y, currentRot.x, 0); }

  LayerMask wallCheckLayers;        // pull it in only when it would have to pass through them
  LayerMask forcedWallCheckLayers;  // always pull it in
  float verticalDampingClampDistance = 0.5f;

  Ref<VirtualCamera> playerCamera;
  Ref<PlayerBearController> _targetPlayer;
  float playerHeadOffset = BEAR_HEAD_OFFSET;
  float smoothPlayerHeight = 0;
  float lastCameraMove = -2;
  Vec3 startPos;
  Vec2 targetRot{0, DEFAULT_PITCH};
  Vec2 currentRot{0, DEFAULT_PITCH};
  float currentDistance = 6;
  float _minCameraDistance = PLAYER_MIN_CAMERA_DISTANCE;
  float _maxCameraDistance = PLAYER_MAX_CAMERA_DISTANCE;
  float tilt = 0;
  bool disableTargetY = false;  // under a low ceiling
  bool disableTilt = false;     // for this frame
};

}  // namespace Qel
