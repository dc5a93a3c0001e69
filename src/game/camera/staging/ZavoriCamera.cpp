/*
 * Orbits the rider's head at a distance, in a frame turned by the ride's gravity. Each late frame
 * takes the player's turn, or swings behind the rider once the turning has rested long enough,
 * then eases the current rotation and distance toward their targets. The distance is cut short at
 * walls before the pose is set. EnableCamera swaps this camera with the player's own.
 */
#include "game/camera/staging/ZavoriCamera.h"

#include "engine/physics/Physics.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/world/Type.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/player/PlayerControllerBase.h"
#include "game/player/input/QELInput.h"

namespace Qel {
namespace {

constexpr int RIDE_PRIORITY = 20;
constexpr float LOWEST_PITCH = -70, HIGHEST_PITCH = 80;
constexpr float ROTATION_RATE = 8, DISTANCE_RATE = 3;  // the share of the way made up in a second
constexpr float SWING_RATE = -4;                       // negative: the giant's model faces backward

}  // namespace

void ZavoriCamera::Describe(Type<ZavoriCamera>& type) {
  type.Field("myPlayer", &ZavoriCamera::myPlayer)
      .Operation("EnableCamera", &ZavoriCamera::EnableCamera);
}

void ZavoriCamera::OnCreate() {
  companionCamera = Require<VirtualCamera>();
  if (cameraManager) GetObject().SetParent(&cameraManager->GetObject());
  GetObject().SetActive(false);
}

void ZavoriCamera::EnableCamera(bool enable) {
  GetObject().SetActive(enable);
  companionCamera->priority = enable ? RIDE_PRIORITY : 0;
  if (cameraManager) cameraManager->playerCamera->GetObject().SetActive(!enable);
}

void ZavoriCamera::SetTargetRot(Vec2 newTargetRot) {
  _targetRot = newTargetRot;
  _lastCameraMove = Time::Now();
}

void ZavoriCamera::OnLateFrame() {
  if (!myPlayer || !myPlayer->IsActive()) return;
  if (const std::optional<Vec2> turn = CameraController::TurnOfThisFrame()) {
    // Yaw may grow without limit, while pitch is held between -70 and 80 degrees.
    SetTargetRot(
        {_targetRot.x + turn->x, Clamp(_targetRot.y - turn->y, LOWEST_PITCH, HIGHEST_PITCH)});
  } else if (Time::Now() - _lastCameraMove >= CameraController::FOLLOW_DELAY) {
    FollowPlayer();
  }
  // A held drag counts as turning even when the finger rests, so following doesn't set in under
  // it.
  if (QELInput::holdTouchCameraDrag) _lastCameraMove = Time::Now();

  _currentRot = Lerp(_currentRot, _targetRot, Time::Delta() * ROTATION_RATE);
  _currentDistance = Lerp(_currentDistance, DISTANCE, Time::Delta() * DISTANCE_RATE);
  // Must come after the easing, as it overrides the distance. Once a wall that left 6 units is
  // gone, the next frame at 60 a second eases back out to 6.45.
  KeepClearOfWalls();
  GetObject().SetPose(GetWorldSpaceCamTargetPos(), GetWorldSpaceCamTargetRot());
}

void ZavoriCamera::FollowPlayer() {
  _targetRot.y = CameraController::DEFAULT_PITCH;
  if (std::abs(QELInput::smoothedMoveInput().x) <= 0.1f) return;
  // Undoing the gravity rotation first lets Horizontal drop the speed along the ride's own up.
  const float speed =
      Length(Horizontal(Inverse(_zavoriGravityRotation) * myPlayer->GetCurrentVelocity()));
  const float across = -Dot(GetObject().Forward(), myPlayer->GetObject().Right());
  // Squares the sideways share but keeps its sign: a speed of 10 with 0.5 across turns the yaw by
  // -10 degrees a second.
  _targetRot.x += Time::Delta() * speed * across * std::abs(across) * SWING_RATE;
}

void ZavoriCamera::KeepClearOfWalls() {
  const auto room = cameraManager->playerCameraController->RoomBeforeWall(
      myPlayer->GetHeadPosition(), GetObject().Position(), GetWorldSpaceCamTargetPos());
  // Without a wall there is no value, and the eased distance stands.
  _currentDistance = room.value_or(_currentDistance);
}

Vec3 ZavoriCamera::ViewDirection() const {
  return _zavoriGravityRotation * Euler(_currentRot.y, _currentRot.x, 0) * VEC_FORWARD;
}

Vec3 ZavoriCamera::GetWorldSpaceCamTargetPos() const {
  return myPlayer->GetHeadPosition() - ViewDirection() * _currentDistance;
}

Quat ZavoriCamera::GetWorldSpaceCamTargetRot() const {
  return LookRotation(ViewDirection(), _zavoriGravityRotation * VEC_UP);
}

}  // namespace Qel
