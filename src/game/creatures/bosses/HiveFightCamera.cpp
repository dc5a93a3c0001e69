/*
 * Moves a child object along a spiral and makes the cinematic camera follow it.
 * StartCircleAnimation starts two routines that share _isDoingStartEasing: Climb advances _t and
 * places the child, while EaseIn holds the camera until it has blended onto the child's moving
 * pose. OnFrame meanwhile compares the player with that pose, setting _acceleration for Climb and
 * sending a fallen player to RecenterPlayer. The climb ends in EndCircleAnimation, whether by
 * reaching the top or by death.
 */
#include "game/creatures/bosses/HiveFightCamera.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/core/QELUtils.h"
#include "game/creatures/bosses/BeeQueenFight.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void HiveFightCamera::Describe(Type<HiveFightCamera>& type) {
  type.Field("radius", &HiveFightCamera::radius)
      .Field("length", &HiveFightCamera::length)
      .Field("height", &HiveFightCamera::height)
      .Field("duration", &HiveFightCamera::duration)
      .Field("cameraHeightOffset", &HiveFightCamera::cameraHeightOffset)
      .Field("cameraLookOffset", &HiveFightCamera::cameraLookOffset)
      .Field("damageTriggerOffset", &HiveFightCamera::damageTriggerOffset)
      .Field("beeQueen", &HiveFightCamera::beeQueen, Required)
      .Field("playerStartPoint", &HiveFightCamera::playerStartPoint, Required)
      .Field("endAction", &HiveFightCamera::endAction)
      .Operation("StartCircleAnimation", &HiveFightCamera::StartCircleAnimation)
      .Operation("EndCircleAnimation", &HiveFightCamera::EndCircleAnimation)
      .Operation("RecenterPlayer", &HiveFightCamera::RecenterPlayer);
}

void HiveFightCamera::OnStart() {
  _targetTransform = &GetObject().Child(0);
  // It waits for the climb.
  GetObject().SetActive(false);
}

// The spiral

Vec3 HiveFightCamera::SampleSpiralPosition(float t, float circleRadius, float heightOffset) const {
  // An angle in radians, so _t = 0 sits at -z from the axis. With the defaults and t = 0.5 the
  // angle is 5, giving an offset of about (-47.9, 10 + heightOffset, -14.2).
  const float theta = length * t;
  return GetObject().Position() + Vec3(circleRadius * std::sin(theta), height * t + heightOffset,
                                       -circleRadius * std::cos(theta));
}

Quat HiveFightCamera::SampleCameraRotationOnSpiral(float t, float circleRadius) const {
  const float theta = length * t;
  // The horizontal part is the spiral's offset negated, hence inward. With radius 50 and a look
  // offset of -20 the view tilts down by about 22 degrees.
  return LookRotation(
      {-circleRadius * std::sin(theta), cameraLookOffset, circleRadius * std::cos(theta)});
}

float HiveFightCamera::GetPointDepthOnPlane(Vec3 normal, Vec3 planePos, Vec3 point) {
  // Signed distance for a normal of length 1, positive on the side it points to: normal +x, plane
  // at x 2 and point at x 6 give 4.
  return Dot(normal, point) - Dot(normal, planePos);
}

// The climb

void HiveFightCamera::StartCircleAnimation() {
  GetObject().SetActive(true);
  if (!_targetTransform) _targetTransform = &GetObject().Child(0);
  _targetTransform->SetActive(true);
  StopAllRoutines();
  beeQueen->GetObject().SetActive(true);
  beeQueen->StartFight();
  if (localPlayer)
    localPlayer->SetPositionAndRotation(playerStartPoint->Position(), playerStartPoint->Rotation());
  // Set before Climb starts, or Climb would put the camera on the spiral at once and leave EaseIn
  // nothing to blend.
  _isDoingStartEasing = true;
  StartRoutine(Climb());
  StartRoutine(EaseIn());
}

void HiveFightCamera::PlaceTarget() {
  _targetTransform->SetPose(SampleSpiralPosition(_t, radius, cameraHeightOffset),
                            SampleCameraRotationOnSpiral(_t, radius));
}

Routine HiveFightCamera::Climb() {
  if (cameraManager) cameraManager->EnableCinematicCamera(true);
  _acceleration = 1;
  _t = 0;
  while (_t <= 1 && localPlayer && !localPlayer->IsPlayerDead()) {
    // A steady pace of 1 takes the whole duration, 120 s by default; a pace of 2 takes 60.
    _t += _acceleration * Time::Delta() / duration;
    PlaceTarget();
    if (!_isDoingStartEasing && cameraManager)
      cameraManager->SetCinematicCameraTransform(*_targetTransform);
    co_await EndOfFrame();
  }
  EndCircleAnimation();
}

// From wherever the player's camera was, onto the spiral, in a second.
Routine HiveFightCamera::EaseIn() {
  // With no camera to blend, the flag must still be cleared, as Climb leaves the camera alone
  // while it is set.
  if (!cameraManager || !cameraManager->mainCamera || !cameraManager->waitCamera) {
    _isDoingStartEasing = false;
    co_return;
  }
  const float startFieldOfView = cameraManager->waitCamera->fieldOfView;
  const Object& view = cameraManager->mainCamera->GetObject();
  const Vec3 startPosition = view.Position();
  const Quat startRotation = view.Rotation();
  float e = 0;
  while (e < 1) {
    e = Clamp01(e + Time::Delta());
    const float k = QELUtils::InOutCubic(e);
    cameraManager->waitCamera->fieldOfView =
        startFieldOfView + Clamp01(k) * (EASED_FIELD_OF_VIEW - startFieldOfView);
    // The child's pose is read anew each frame because Climb keeps moving it during the blend.
    cameraManager->SetCinematicCameraTransform(
        Lerp(startPosition, _targetTransform->Position(), Clamp01(k)),
        Slerp(startRotation, _targetTransform->Rotation(), k));
    co_await EndOfFrame();
  }
  _isDoingStartEasing = false;
}

// Raised once: its listeners move the bear on and load what comes next.
void HiveFightCamera::EndCircleAnimation() {
  beeQueen->GetObject().SetActive(false);
  if (localPlayer && !localPlayer->IsPlayerDead()) endAction.Raise();
  GetObject().SetActive(false);
}

// The pace, and the fall

void HiveFightCamera::OnFrame() {
  if (!localPlayer || !_targetTransform) return;
  const Vec3 player = localPlayer->GetPosition();
  const float depth =
      GetPointDepthOnPlane(_targetTransform->Right(), _targetTransform->Position(), player);
  // A player 5 ahead gives 1 + (5 - 3) * 0.5 = 2. One who lags behind gives 1, so the camera never
  // waits.
  const float goal =
      depth < SPEED_FREE_DEPTH ? 1 : 1 + (depth - SPEED_FREE_DEPTH) * SPEED_PER_DEPTH;
  // Closes part of the gap each frame: at 0.05 s a fifth of it, so 1 moves to 1.2 for a goal of 2.
  // The clamp prevents overshoot on long frames.
  _acceleration += Clamp01(SPEED_RATE * Time::Delta()) * (goal - _acceleration);
  // The limit rises with the climb: at _t = 0.5 and the defaults it is 10 - 10 = 0 above this
  // object's own height.
  if (_t > 0 && player.y < GetObject().Position().y + _t * height + damageTriggerOffset)
    RecenterPlayer();
}

void HiveFightCamera::RecenterPlayer() {
  if (!localPlayer) return;
  localPlayer->DamagePlayer(&GetObject(), true, false);
  localPlayer->StopVelocity();
  const Object& aim = *_targetTransform;
  const Vec3 ahead = aim.Position() + aim.Right() * RECENTER_AHEAD + aim.Forward() * RECENTER_IN;
  // With every platform smashed there is nowhere ahead to stand: back to the start of the climb.
  const Object* platform = beeQueen->GetNeareastPlatform(ahead);
  const Vec3 place =
      platform ? platform->Position() + VEC_UP * RECENTER_ABOVE : playerStartPoint->Position();
  localPlayer->TeleportPlayer(place);
}

}  // namespace Qel
