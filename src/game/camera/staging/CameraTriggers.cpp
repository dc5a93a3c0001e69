/*
 * Turns the local player's entering and leaving of volumes into changes of view. CameraTrigger
 * filters the enter and exit events and passes the local player's on to two hooks that the
 * concrete triggers fill in. Apart from FixCamera's custom camera, the view is changed through the
 * shared cameraManager, so an exit hook has to take back what its enter hook set up. TowerCamera
 * and PyramidLabyrinthTrigger also update the view in late frames while the player is inside.
 */
#include "game/camera/staging/CameraTriggers.h"

#include "engine/base/Random.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void CameraTrigger::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (&enteringPlayer == localPlayer.Get()) OnLocalPlayerEnter();
}

void CameraTrigger::OnPlayerExit(PlayerControllerBase* exitingPlayer) {
  // The null test comes first because a missing local player would otherwise equal a missing
  // exiting player and run the exit hook.
  if (exitingPlayer && exitingPlayer == localPlayer.Get()) OnLocalPlayerExit();
}

void FixCamera::Describe(Type<FixCamera>& type) {
  type.Extends<PlayerTrigger>()
      .Field("pos", &FixCamera::pos)
      .Field("enterDuration", &FixCamera::enterDuration)
      .Field("exitDuration", &FixCamera::exitDuration)
      .Field("customCamera", &FixCamera::customCamera);
}

void FixCamera::OnLocalPlayerEnter() {
  // A custom camera is staged just by activating its object; the manager's smoothing and fixed
  // position stay untouched, here and on exit.
  if (customCamera) return customCamera->GetObject().SetActive(true);
  cameraManager->SetTransitionSmoothing(enterDuration);
  cameraManager->SetFixedCameraPosition(pos);
  cameraManager->EnableFixedCamera(true);
}

void FixCamera::OnLocalPlayerExit() {
  if (customCamera) return customCamera->GetObject().SetActive(false);
  // Entering left its own duration in the manager, so the exit's is set before the switch back.
  cameraManager->SetTransitionSmoothing(exitDuration);
  cameraManager->ForceMovePlayerCam();
  cameraManager->EnableFixedCamera(false);
}

void WaitCamera::Describe(Type<WaitCamera>& type) {
  type.Extends<PlayerTrigger>()
      .Field("pos", &WaitCamera::pos)
      .Field("eulerRot", &WaitCamera::eulerRot)
      .Field("enterDuration", &WaitCamera::enterDuration)
      .Field("exitDuration", &WaitCamera::exitDuration);
}

void WaitCamera::OnLocalPlayerEnter() {
  cameraManager->SetTransitionSmoothing(enterDuration);
  cameraManager->SetCinematicCameraTransform(pos, eulerRot);
  cameraManager->EnableCinematicCamera(true);
}

void WaitCamera::OnLocalPlayerExit() {
  cameraManager->SetTransitionSmoothing(exitDuration);
  cameraManager->ForceMovePlayerCam();
  cameraManager->EnableCinematicCamera(false);
}

void IneriorCameraOffset::Describe(Type<IneriorCameraOffset>& type) {
  type.Extends<PlayerTrigger>().Field("offset", &IneriorCameraOffset::offset);
}

void IneriorCameraOffset::OnLocalPlayerEnter() {
  cameraManager->fixedCamera->GetObject().Move(offset);
}

void IneriorCameraOffset::OnLocalPlayerExit() {
  // The shift is relative, so it cancels out only if the offset is the same as on entry and each
  // entry is paired with an exit.
  cameraManager->fixedCamera->GetObject().Move(-offset);
}

void TowerCamera::Describe(Type<TowerCamera>& type) {
  type.Extends<PlayerTrigger>().Field("target", &TowerCamera::target, Required);
}

void TowerCamera::OnLocalPlayerEnter() {
  cameraManager->EnableSmoothTransition(true);
  cameraManager->SetFocusCamTarget(target);
}

void TowerCamera::OnLocalPlayerExit() {
  cameraManager->ForceMovePlayerCam();
  cameraManager->SetFocusCamTarget(nullptr);
}

void TowerCamera::OnLateFrame() {
  constexpr float REACH = 30;
  if (!IsLocalPlayerInTrigger()) return;
  const Vec3 bear = localPlayer->GetMotorPosition();
  // Only the height follows the bear; x and z stay as placed, which keeps the target on the axis.
  target->SetPosition(WithY(target->Position(), bear.y));
  // Measured on the ground plane from this trigger's object, so climbing doesn't count. A bear 18
  // along x and 24 along z is exactly 30 away and keeps the focus; any farther drops it, and the
  // next entry sets it again.
  if (Length(Horizontal(bear - GetObject().Position())) > REACH)
    cameraManager->SetFocusCamTarget(nullptr);
}

void PyramidLabyrinthTrigger::Describe(Type<PyramidLabyrinthTrigger>& type) {
  type.Extends<PlayerTrigger>()
      .Field("torch", &PyramidLabyrinthTrigger::torch, Required)
      .Field("torchColor", &PyramidLabyrinthTrigger::torchColor)
      .Field("sun", &PyramidLabyrinthTrigger::sun, Required)
      .Operation("EnterLabyrinth", &PyramidLabyrinthTrigger::EnterLabyrinth)
      .Operation("ExitLabyrinth", &PyramidLabyrinthTrigger::ExitLabyrinth);
}

void PyramidLabyrinthTrigger::OnStart() {
  instance = this;
  const Environment& environment = Environment::Shown();
  // ExitLabyrinth writes these back in the same order: sky, equator, ground.
  skyColors = {environment.ambientSky, environment.ambientEquator, environment.ambientGround};
}

void PyramidLabyrinthTrigger::EnterLabyrinth() {
  SetDark(true);
  Environment::Current().ambientFlat = COLOR_BLACK;
}

void PyramidLabyrinthTrigger::ExitLabyrinth() {
  SetDark(false);
  Environment& environment = Environment::Current();
  environment.ambientSky = skyColors[0];
  environment.ambientEquator = skyColors[1];
  environment.ambientGround = skyColors[2];
}

// The part that both directions share. Torch and sun are opposites, and the ambient mode decides
// whether the flat black or the three saved colours apply.
void PyramidLabyrinthTrigger::SetDark(bool isDark) {
  torch->SetEnabled(isDark);
  sun->SetEnabled(!isDark);
  cameraManager->EnableFixedCamera(isDark);
  Environment::Current().ambientMode = isDark ? AmbientMode::Flat : AmbientMode::ThreeColors;
}

void PyramidLabyrinthTrigger::OnLateFrame() {
  constexpr Vec3 CAMERA_OFFSET{0, 15, 3}, TORCH_OFFSET{0, 2.5f, 0};
  constexpr float FLICKER_RATE = 6;
  // During a cinematic the fixed viewpoint and the torch stay where they were last put.
  if (!IsLocalPlayerInTrigger() || CinematicManager::IsCinematicRunning()) return;
  cameraManager->SetFixedCameraPosition(localPlayer->GetPosition() + CAMERA_OFFSET);
  torch->GetObject().SetPosition(localPlayer->GetPosition() + TORCH_OFFSET);
  // Chases a new random target in each frame, which makes a soft flicker instead of jumps. At 60
  // frames a second the share is 0.1, so 0.5 with a target of 0.9 becomes 0.54. The cast comes
  // before the division to keep the fraction.
  gradientTarget = Lerp(gradientTarget, static_cast<float>(Chance().Range(0, 100)) / 100,
                        Time::Delta() * FLICKER_RATE);
  torch->color = torchColor.Evaluate(gradientTarget);
}

}  // namespace Qel
