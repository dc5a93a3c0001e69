/*
 * Each late frame eases an orbit around the local bear's head and writes the result to a virtual
 * camera. Input or the follow logic moves targetRot, then currentRot and currentDistance are eased
 * toward their goals, walls shorten the distance, and the pose is built last. Since the distance
 * is cut after the easing, an obstacle pulls the camera in within the same frame, while the way
 * out again is eased. Other code steers by setting the same fields, and lastCameraMove decides
 * when the follow logic may turn the camera again.
 */
#include "game/camera/CameraController.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/world/Layers.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/PhotoModeManager.h"
#include "game/core/QELUtils.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"

namespace Qel {
namespace {

constexpr float LOWEST_PITCH = -30, HIGHEST_PITCH = 70;
constexpr float STICK_TURN_SPEED = 150;     // degrees a second
// Compared with a squared length, so the threshold is about 0.24 degrees.
constexpr float SMALLEST_SQR_TURN = 0.06f;  // in one frame; less does not count as turning
constexpr float PROBE_RADIUS = 0.15f;
constexpr float CEILING_CLEARANCE = 1.4f;
constexpr float LONGEST_EASING_STEP = Time::STEP;

// The share of the way that is made up in a second.
constexpr float HEIGHT_RATE = 8, ROTATION_RATE = 8, TILT_RATE = 8, DISTANCE_RATE = 3, FOV_RATE = 2;

/// The distance to the first obstacle on the way, if there is one.
std::optional<float> RoomToward(Vec3 from, Vec3 to, LayerMask layers) {
  const auto hit = Physics::SphereCast(from, PROBE_RADIUS, to - from, Distance(from, to), layers);
  return hit ? std::optional(hit->distance) : std::nullopt;
}

}  // namespace

void CameraController::Describe(Type<CameraController>& type) {
  type.Field("wallCheckLayers", &CameraController::wallCheckLayers)
      .Field("forcedWallCheckLayers", &CameraController::forcedWallCheckLayers)
      .Field("verticalDampingClampDistance", &CameraController::verticalDampingClampDistance)
      .Field("overrideFOV", &CameraController::overrideFOV)
      .Operation("CenterCamera", &CameraController::CenterCamera)
      .Operation("SetFogEnabled", &CameraController::SetFogEnabled);
}

void CameraController::OnCreate() {
  // A curtain stops the camera and nothing else.
  const int curtains = Layers::Named("CameraWall");
  for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(curtains, layer);
  playerCamera = Require<VirtualCamera>();
  startPos = GetObject().Position();
  // Only the yaw comes from the placed object; the pitch stays at DEFAULT_PITCH.
  currentRot.x = targetRot.x = EulerAngles(GetObject().Rotation()).y;
}

void CameraController::TryUpdateTargetPlayer() {
  _targetPlayer = localPlayer;
  if (_targetPlayer) smoothPlayerHeight = _targetPlayer->GetPosition().y;
}

void CameraController::OnLateFrame() {
  // Asked again each frame while there is no target, so a bear that appears after the camera is
  // still picked up.
  if (!_targetPlayer) TryUpdateTargetPlayer();
  if (!_targetPlayer || QELUtils::IsNearZero(Time::Scale())) return;
  const float deltaTime = Time::Delta();

  const float height = _targetPlayer->GetPosition().y;
  // The clamp limits the lag in a fast fall. If the bear drops from 10 to 8 within a 1/60 s frame,
  // the easing alone gives 9.73, and a clamp distance of 0.5 brings that down to 8.5.
  smoothPlayerHeight =
      Clamp(Lerp(smoothPlayerHeight, height, deltaTime * HEIGHT_RATE),
            height - verticalDampingClampDistance, height + verticalDampingClampDistance);
  UpdateFreeCamera(deltaTime);

  // This is where a ZoomKick fades out. In a vehicle, or under overrideFOV, the field of view
  // stays as it was set.
  if (!_targetPlayer->IsInVehicle() && !overrideFOV && std::abs(GetFov() - DEFAULT_FOV) > 0.05f) {
    SetFov(Lerp(GetFov(), DEFAULT_FOV, deltaTime * FOV_RATE));
  }
}

void CameraController::UpdateFreeCamera(float deltaTime) {
  const float previousYaw = targetRot.x;
  const bool isInVehicle = _targetPlayer->IsInVehicle() && _targetPlayer->GetVehicle();
  const Vec3 velocity = Horizontal(isInVehicle ? _targetPlayer->GetVehicleVelocity()
                                               : _targetPlayer->GetCurrentVelocity());

  const std::optional<Vec2> turn = TurnOfThisFrame();
  if (turn) TurnByHand(*turn);
  // StopDrag sets lastCameraMove to minus infinity, which makes this test pass at once.
  const bool isFollowing = !turn && Time::Now() - lastCameraMove >= FOLLOW_DELAY;
  if (QELInput::centerCamera && QELInput::ListenToInput()) CenterCamera();
  // A finger that is held without moving restarts the wait too, with effect from the next frame.
  if (QELInput::holdTouchCameraDrag) lastCameraMove = Time::Now();

  // The bear runs toward where the camera looks, so a slow machine's long frames are eased in the
  // short steps of a fast one's: the same run takes the same path at any frame rate.
  const int easings = std::max(1, static_cast<int>(std::ceil(deltaTime / LONGEST_EASING_STEP)));
  // A frame of 2.5 longest steps becomes three passes of 0.83 step each.
  const float easing = deltaTime / static_cast<float>(easings);
  // At speed 10 on foot this is 3 * ln 10 = 6.9, within the default limits of 5 and 10. The floor
  // of 1 keeps the logarithm from going negative: a standing bear gives 0, which the clamp below
  // raises to the minimum.
  const float distanceForSpeed =
      (isInVehicle ? 1.0f : 3.0f) * std::log(std::max(Length(velocity), 1.0f));
  for (int i = 0; i < easings; ++i) {
    if (isFollowing) FollowPlayer(velocity, isInVehicle, easing);
    currentRot = Lerp(currentRot, targetRot, easing * ROTATION_RATE);
    currentDistance =
        Lerp(currentDistance, Clamp(distanceForSpeed, _minCameraDistance, _maxCameraDistance),
             easing * DISTANCE_RATE);
  }

  // Reading the flag clears it, so a turn by hand or a centring leaves the tilt as it is for one
  // update. A yaw that grows by 90 degrees a second aims the tilt at -90 * 0.03 = -2.7 degrees.
  if (!std::exchange(disableTilt, false) && deltaTime > 0) {
    constexpr float TILT_PER_TURN_SPEED = 0.03f;
    tilt = Lerp(tilt, (previousYaw - targetRot.x) / deltaTime * TILT_PER_TURN_SPEED,
                deltaTime * TILT_RATE);
  }
  if (IsHeadInsideAWall()) {
    // A bear that drops through the ground, as down the village's old well, takes its head into a
    // solid, where every cast from it misses that solid: the camera stays out and watches it go.
    // Ground is mostly a closed mesh, whose inside no overlap reports, so a bear that passes
    // through everything counts as inside from the moment it does.
    const Vec3 present = GetObject().Position();
    playerCamera->ForcePose(present, LookRotation(GetPlayerHeadPos() - present));
    return;
  }
  // Must come before the pose is read, which depends on the currentDistance that this may shorten.
  KeepClearOfWalls();
  playerCamera->ForcePose(GetFreeCamTargetPos(), GetFreeCamTargetRot());
}

// The stick is a speed, 150 degrees a second for an input of 1. The drag is added as it stands,
// whatever the length of the frame.
Vec2 CameraController::TurnInput(float deltaTime) {
  return QELInput::cameraInput * (deltaTime * STICK_TURN_SPEED) + QELInput::touchCameraDrag;
}

std::optional<Vec2> CameraController::TurnOfThisFrame() {
  const Vec2 turn = TurnInput(Time::Delta());
  // Tested before the sensitivity is applied, so a low sensitivity slows a turn without making it
  // count as none.
  if (SqrLength(turn) <= SMALLEST_SQR_TURN) return {};
  return turn * SignedSensitivity();
}

void CameraController::TurnByHand(Vec2 turn) {
  // SetTargetRot also restarts the follow delay. The yaw is not wrapped and may run past 360; only
  // the pitch has limits.
  SetTargetRot({targetRot.x + turn.x, Clamp(targetRot.y - turn.y, LOWEST_PITCH, HIGHEST_PITCH)});
  disableTilt = true;
}

void CameraController::FollowPlayer(Vec3 velocity, bool isInVehicle, float deltaTime) {
  constexpr float SWING_RATE = 15, CRAWL_SPEED = 3, WIDEST_VEHICLE_SWING = 40;
  const Object& player = _targetPlayer->GetObject();
  const Vec3 forward = OrbitRotation() * VEC_FORWARD;  // as eased so far, not as last drawn
  // The flag comes from the last KeepClearOfWalls, which set the pitch target to 0 under a low
  // ceiling; that target must not be overwritten here.
  if (!disableTargetY) targetRot.y = DEFAULT_PITCH;

  if (isInVehicle) {
    const Vec3 heading = Length(velocity) > CRAWL_SPEED ? velocity : Horizontal(player.Forward());
    const float angle = SignedAngle(Horizontal(forward), heading, VEC_UP);
    // With 90 degrees to go, the angle is cut to 40, and a pass of 1/60 s takes a quarter of it:
    // 10 degrees.
    targetRot.x +=
        Clamp(angle, -WIDEST_VEHICLE_SWING, WIDEST_VEHICLE_SWING) * Clamp01(deltaTime * SWING_RATE);
  } else if (std::abs(QELInput::smoothedMoveInput().x) > 0.1f) {
    // Near 1 or -1 when the bear runs across the view, and 0 when it runs straight away or toward
    // the camera, which therefore does not swing round. Multiplying by the absolute value squares
    // it but keeps the sign: at 0.5, speed 8 and 1/60 s, the yaw moves by 0.5 degrees.
    const float across = -Dot(forward, player.Right());
    targetRot.x += deltaTime * Length(velocity) * across * std::abs(across) * SWING_RATE;
  }
}

void CameraController::KeepClearOfWalls() {
  const Vec3 head = GetPlayerHeadPos(), wanted = GetFreeCamTargetPos();
  disableTargetY = Physics::Raycast(head, VEC_UP, CEILING_CLEARANCE, wallCheckLayers).has_value();
  if (disableTargetY) targetRot.y = 0;

  // A wall on the forced layers settles the distance alone; the ordinary walls are asked only if
  // none is in the way.
  auto room = RoomToward(head, wanted, forcedWallCheckLayers);
  if (!room) room = RoomBeforeWall(head, GetObject().Position(), wanted);
  currentDistance = room.value_or(currentDistance);
}

bool CameraController::IsHeadInsideAWall() const {
  return _targetPlayer->ignoreAllCollisions ||
         !Physics::OverlapSphere(GetPlayerHeadPos(), PROBE_RADIUS, wallCheckLayers).empty();
}

std::optional<float> CameraController::RoomBeforeWall(Vec3 centre, Vec3 present,
                                                      Vec3 wanted) const {
  // Tests the camera's own path, from where it is to where it wants to be. While that is free, a
  // wall between bear and camera is tolerated, so passing behind a pillar does not pull the camera
  // in.
  if (Physics::OverlapCapsule(present, wanted, PROBE_RADIUS, wallCheckLayers).empty()) return {};
  return RoomToward(centre, wanted, wallCheckLayers);
}

Vec3 CameraController::KeepBearInSight(Vec3 wanted) const {
  if (!_targetPlayer) return wanted;
  const Vec3 head = GetPlayerHeadPos();
  const std::optional<float> room = RoomToward(head, wanted, wallCheckLayers);
  return room ? head + Normalized(wanted - head) * *room : wanted;
}

Vec3 CameraController::GetPlayerHeadPos() const {
  // Only the height is smoothed; x and z are the bear's own, so the centre never lags behind a
  // run.
  return _targetPlayer ? WithY(_targetPlayer->GetPosition(), smoothPlayerHeight + playerHeadOffset)
                       : VEC_ZERO;
}

Vec3 CameraController::GetFreeCamTargetPos() const {
  return _targetPlayer ? GetPlayerHeadPos() - OrbitRotation() * VEC_FORWARD * currentDistance
                       : VEC_ZERO;
}

Quat CameraController::GetFreeCamTargetRot() const {
  return _targetPlayer ? Euler(currentRot.y, currentRot.x, tilt) : NO_ROTATION;
}

bool CameraController::IsPlayerTooClose() const {
  if (!_targetPlayer || (cameraManager->photoMode && cameraManager->photoMode->IsActive()))
    return false;
  // Measured from the main camera rather than from the orbit, and squared: 1.5 means about 1.22
  // units.
  return SqrDistance(cameraManager->mainCamera->GetObject().Position(), GetPlayerHeadPos()) < 1.5f;
}

void CameraController::CenterCamera() {
  if (!_targetPlayer) return;
  // Without this, the jump in yaw would be read as a very fast turn: 180 degrees in 1/60 s would
  // aim the tilt at 324 degrees.
  disableTilt = true;
  SetHorizontalRotation(EulerAngles(_targetPlayer->GetObject().Rotation()).y);
  targetRot.y = DEFAULT_PITCH;
  QELInput::centerCamera = false;
}

void CameraController::SetHorizontalRotation(float newRot) {
  targetRot.x = newRot;
  // Restates the present yaw as the nearest equal angle to the new one. From 350 to 10, it becomes
  // -10, and the easing covers 20 degrees instead of 340.
  currentRot.x = newRot + DeltaAngle(newRot, currentRot.x);
}

void CameraController::SetTargetRot(Vec2 newTargetRot) {
  targetRot = newTargetRot;
  lastCameraMove = Time::Now();
}

void CameraController::SetCameraPos(Vec3 newPos) {
  if (!_targetPlayer) return;
  StopDrag();
  // Comes first because GetPlayerHeadPos, on which the rotation and distance below rest, uses this
  // height.
  smoothPlayerHeight = _targetPlayer->GetPosition().y;
  const Quat rotation = LookRotation(GetPlayerHeadPos() - newPos);
  playerCamera->ForcePose(newPos, rotation);
  currentDistance = Distance(newPos, GetPlayerHeadPos());
  const Vec3 angles = EulerAngles(rotation);
  // DeltaAngle turns a pitch of 350 into -10 before the clamp, which would otherwise make it 70.
  currentRot = targetRot = {angles.y, Clamp(DeltaAngle(0, angles.x), LOWEST_PITCH, HIGHEST_PITCH)};
}

void CameraController::SetCameraPosNormalized(Vec3 newPos) {
  if (!_targetPlayer) return;
  currentRot = targetRot = {YawOf(GetPlayerHeadPos() - newPos), DEFAULT_PITCH};
  tilt = 0;
}

void CameraController::SetCameraDistance(float minDistance, float maxDistance) {
  _minCameraDistance = minDistance;
  _maxCameraDistance = maxDistance;
}

void CameraController::SetFov(float newFov) { playerCamera->fieldOfView = newFov; }
float CameraController::GetFov() const { return playerCamera->fieldOfView; }
void CameraController::SetFogEnabled(bool enable) { Environment::Current().hasFog = enable; }
void CameraController::TogglePauseParticles(bool enable) {
  // Acts on whatever is the main camera's first child, so the order of its children matters.
  cameraManager->mainCamera->GetObject().Child(0).SetActive(enable);
}

}  // namespace Qel
