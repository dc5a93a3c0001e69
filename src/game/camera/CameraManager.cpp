/*
 * Decides which virtual camera is shown by switching their objects and priorities, and looks after
 * what goes with the view: blending, far clip distance, shake and underwater effects. The player's
 * camera is not switched off here and serves when no other is on. The others go on and off through
 * Switch, which also ends a running shake, so a shake meant to go with a switch must be started
 * after it. The environment probe's event drives the water filter and the shorter view inside
 * houses.
 */
#include "game/camera/CameraManager.h"

#include "engine/render/Camera.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/rig/CameraBrain.h"
#include "engine/world/Type.h"
#include "game/camera/CameraController.h"
#include "game/camera/PhotoModeManager.h"
#include "game/core/flow/GameManager.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

// The order settles which camera wins when several are on: photo over cinematic, cinematic over
// focus, focus over fixed. The override lifts the player's camera above them all.
constexpr int PLAYER_PRIORITY = 10;
constexpr int FIXED_PRIORITY = 80;
constexpr int FOCUS_PRIORITY = 90;
constexpr int WAIT_PRIORITY = 100;
constexpr int PHOTO_PRIORITY = 120;
constexpr int OVERRIDE_PRIORITY = 1000;

constexpr float SMOOTH_BLEND_TIME = 0.5f;
constexpr float HOUSE_FAR_CLIP_PLANE = 20;
constexpr float GAIN_PER_AMPLITUDE = 4;

}  // namespace

void CameraManager::Describe(Type<CameraManager>& type) {
  type.Order(-40)
      .Field("mainCamera", &CameraManager::mainCamera, Required)
      .Field("playerCamera", &CameraManager::playerCamera, Required)
      .Field("waitCamera", &CameraManager::waitCamera, Required)
      .Field("fixedCamera", &CameraManager::fixedCamera, Required)
      .Field("focusCamera", &CameraManager::focusCamera, Required)
      .Field("defaultFarClipPlane", &CameraManager::defaultFarClipPlane)
      .Field("photoMode", &CameraManager::photoMode)
      .Field("cameraEnvironmentProbe", &CameraManager::cameraEnvironmentProbe)
      .Field("enterWaterSoundEvent", &CameraManager::enterWaterSoundEvent)
      .Field("exitWaterSoundEvent", &CameraManager::exitWaterSoundEvent)
      .Field("cameraInAirState", &CameraManager::cameraInAirState)
      .Field("cameraUnderwaterState", &CameraManager::cameraUnderwaterState)
      .Field("underwaterParticles", &CameraManager::underwaterParticles)
      .Field("speedParticles", &CameraManager::speedParticles)
      .Operation("ResetCameras", &CameraManager::ResetCameras)
      .Operation("EnableFixedCamera", &CameraManager::EnableFixedCamera)
      .Operation("EnableSmoothTransition", &CameraManager::EnableSmoothTransition);
}

void CameraManager::OnCreate() {
  cameraManager = this;
  brain = mainCamera->Require<CameraBrain>();
  playerCameraController = playerCamera->Require<CameraController>();
  // It follows the bear, and must not lose it behind a wall either.
  focusCamera->keepClear = [controller = playerCameraController](Vec3 wanted) {
    return controller ? controller->KeepBearInSight(wanted) : wanted;
  };
}

void CameraManager::OnStart() {
  // Reaches playerCameraController through TargetPlayer, so OnCreate must have run.
  ResetCameras();
  SetFarClipPlane(defaultFarClipPlane);
  Audio::SetState(cameraInAirState);
  if (cameraEnvironmentProbe)
    cameraEnvironmentProbe->OnEnvironmentChanged.Subscribe(this,
                                                           &CameraManager::OnEnvironmentChange);
}

void CameraManager::Switch(VirtualCamera* camera, bool on, int priority) {
  // Done before the null test, so the shake ends even when there is no camera to switch, as
  // without a photo mode.
  ResetCameraShake();
  if (!camera) return;
  camera->priority = on ? priority : 0;
  camera->GetObject().SetActive(on);
}

Object* CameraManager::TargetPlayer() const {
  const PlayerBearController* player = playerCameraController->GetTargetPlayer();
  return player ? &player->GetObject() : nullptr;
}

void CameraManager::ResetCameras() {
  EnableCinematicCamera(false);
  SetFixedCamTarget(nullptr);
  SetFocusCamTarget(nullptr);
  EnablePhotoCamera(false);
}

void CameraManager::EnableCinematicCamera(bool enable) {
  Switch(waitCamera, enable, WAIT_PRIORITY);
}

void CameraManager::SetCinematicCameraTransform(Vec3 position, Quat rotation) {
  waitCamera->ForcePose(position, rotation);
}

void CameraManager::SetCinematicCameraTransform(Vec3 position, Vec3 eulerAngles) {
  SetCinematicCameraTransform(position, Euler(eulerAngles));
}

void CameraManager::SetCinematicCameraTransform(const Object& target) {
  SetCinematicCameraTransform(target.Position(), target.Rotation());
}

void CameraManager::SetFixedCamTarget(Object* target) {
  fixedCamera->lookAt = target;
  // The target doubles as the switch: null turns the camera off.
  Switch(fixedCamera, fixedCamera->lookAt, FIXED_PRIORITY);
}

void CameraManager::EnableFixedCamera(bool enable) {
  // With no local bear the target is null, and the camera stays off even when asked to go on.
  SetFixedCamTarget(enable ? TargetPlayer() : nullptr);
}
void CameraManager::SetFixedCameraPosition(Vec3 position) {
  fixedCamera->GetObject().SetPosition(position);
}
void CameraManager::SetFixedCamScreenOffset(Vec2 screenOffset) {
  fixedCamera->screenPosition = screenOffset;
}

void CameraManager::SetFocusCamTarget(Object* target) {
  focusCamera->lookAt = target;
  // Without a bear, the camera keeps whatever it followed before.
  if (Object* player = TargetPlayer()) focusCamera->follow = player;
  Switch(focusCamera, focusCamera->lookAt, FOCUS_PRIORITY);
}

void CameraManager::EnablePhotoCamera(bool enable) {
  Switch(photoMode ? photoMode->photoCamera : nullptr, enable, PHOTO_PRIORITY);
}

void CameraManager::OverridePlayerCameraPriority(bool overridePriority) {
  playerCamera->priority = overridePriority ? OVERRIDE_PRIORITY : PLAYER_PRIORITY;
}

void CameraManager::ForceMovePlayerCam() {
  // Gives the orbit the yaw of the picture now shown, so that a return to the player's camera does
  // not swing round.
  playerCameraController->SetCameraPosNormalized(mainCamera->GetObject().Position());
}

void CameraManager::EnableSmoothTransition(bool enable) {
  SetTransitionSmoothing(enable ? SMOOTH_BLEND_TIME : 0);
}
void CameraManager::SetTransitionSmoothing(float duration) { brain->blendTime = duration; }
float CameraManager::GetTransitionSmoothing() const { return brain->blendTime; }
void CameraManager::UseTimeScale(bool enable) { brain->ignoreTimeScale = !enable; }

void CameraManager::SetFarClipPlane(float newFarClipPlane) {
  // Each camera carries its own far clip, so all of them are set and the distance outlasts a
  // switch between them.
  for (VirtualCamera* camera : {playerCamera, waitCamera, fixedCamera, focusCamera})
    camera->farClip = newFarClipPlane;
  if (photoMode) photoMode->photoCamera->farClip = newFarClipPlane;
}

void CameraManager::HoldViewDistance(const void* holder, float distance) {
  // A holder has at most one hold, and holding again makes it the newest, which is the one that
  // counts. If one holder asks for 20 and a second for 50, the distance is 50, and goes back to 20
  // when the second lets go. The pointer serves only as a key and is never followed.
  std::erase_if(_viewDistanceHolds, [holder](const auto& hold) { return hold.first == holder; });
  _viewDistanceHolds.emplace_back(holder, distance);
  ApplyHeldViewDistance();
}

void CameraManager::ReleaseViewDistance(const void* holder) {
  std::erase_if(_viewDistanceHolds, [holder](const auto& hold) { return hold.first == holder; });
  ApplyHeldViewDistance();
}

void CameraManager::ApplyHeldViewDistance() {
  // Replaces any value that was set directly through SetFarClipPlane, even if the holds have not
  // changed.
  SetFarClipPlane(_viewDistanceHolds.empty() ? defaultFarClipPlane
                                             : _viewDistanceHolds.back().second);
}

void CameraManager::OnEnvironmentChange(CameraEnvironmentType, CameraEnvironmentType newEnv) {
  game->ShowWaterFilter(newEnv == CameraEnvironmentType::Water);
  if (newEnv == CameraEnvironmentType::House) {
    HoldViewDistance(this, HOUSE_FAR_CLIP_PLANE);
  } else {
    // Runs on every change to a kind other than House; without a hold there is simply nothing to
    // remove.
    ReleaseViewDistance(this);
  }
}

void CameraManager::ShakeScreen(float amplitude, float duration) {
  // A new shake replaces the running one instead of adding to it.
  ResetCameraShake();
  _shake = StartRoutine(Shake(amplitude * GAIN_PER_AMPLITUDE, duration));
}

Routine CameraManager::Shake(float gain, float duration) {
  // By then a camera that was switched on along with the shake is the live one.
  co_await NextFrame();
  // Remembered so that the reset reaches the camera that was shaken, even if another is live by
  // then.
  _shakenCamera = brain->LiveCamera();
  // Counts real time, so slow motion does not stretch the shake. A gain of 4 over 2 seconds is
  // down to 2 after one second. A duration of 0 skips the loop and with it the division.
  for (float left = duration; left > 0 && _shakenCamera; left -= Time::RealDelta()) {
    _shakenCamera->noiseGain = gain * left / duration;
    co_await NextFrame();
  }
  ResetCameraShake();
}

void CameraManager::ResetCameraShake() {
  _shake.Stop();
  // The exchange empties the field, so a second reset leaves the noise of that camera alone.
  if (VirtualCamera* shaken = std::exchange(_shakenCamera, nullptr)) shaken->noiseGain = 0;
}

void CameraManager::PlayUnderwaterFX(bool play) {
  Audio::Post(play ? enterWaterSoundEvent : exitWaterSoundEvent, GetObject());
  Audio::SetState(play ? cameraUnderwaterState : cameraInAirState);
  if (underwaterParticles) underwaterParticles->SetActive(play);
}

void CameraManager::PlaySpeedParticles(bool play) {
  if (!speedParticles) return;
  speedParticles->GetObject().SetActive(true);
  // Acts only on a change, so repeated calls with the same value do not restart the effect.
  if (play != speedParticles->IsEmitting()) play ? speedParticles->Play() : speedParticles->Stop();
}

}  // namespace Qel
