/*
 * Carries a teleport from request to finish in a single routine. Between a closing and an opening
 * wipe it moves the player, places the camera, runs the caller's action and deals any damage, in
 * that order. Pausing, the HUD and the player's vulnerability are taken away on the way in and
 * given back on the way out, so an early exit between the two would leave the game without them.
 */
#include "game/core/flow/TeleportManager.h"

#include "engine/rig/VirtualCamera.h"
#include "engine/ui/Image.h"
#include "engine/world/Type.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/cosmetics/studio/StudioManager.h"
#include "game/menus/hud/ZavoriTipsUI.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void TeleportManager::Describe(Type<TeleportManager>& type) {
  type.Field("transitionUI", &TeleportManager::transitionUI, Required);
}

void TeleportManager::TeleportPlayerDelayed(float delay, TeleportParameters parameters) {
  // A reference into the parameters, so the fallback to localPlayer travels with them into the
  // routine.
  Ref<PlayerControllerBase>& player = parameters.teleportedPlayer;
  if (!player) {
    Log::Warning("Trying to use TeleportPlayer() without providing player to teleport!!!");
    player = localPlayer;
  }
  if (player && player->IsLocalPlayer()) StartRoutine(Teleport(delay, std::move(parameters)));
}

// The player may vanish at any wait, as when the room is lost; the wipe must still open again.
Routine TeleportManager::Teleport(float delay, TeleportParameters parameters) {
  // Refers to the routine's own copy of the parameters, which lives across the waits. The Ref is
  // tested again after them because the player may be gone by then.
  const Ref<PlayerControllerBase>& player = parameters.teleportedPlayer;
  StudioManager::TryForceCloseStudio();
  game->ExitPauseMenu();
  // Pausing is barred from here on, through the delay too, whereas IsTeleporting turns true only
  // after the delay.
  GameManager::canPause = false;
  if (delay > FLOAT_EPSILON) co_await Seconds(delay);

  _isTeleporting = true;
  if (player) player->SetInvulnerable(true);
  if (auto* bear = dynamic_cast<PlayerBearController*>(player.Get())) bear->GoToDefaultState();
  if (ZavoriTipsUI::instance) ZavoriTipsUI::instance->DisableTipUI();
  co_await EndOfFrame();

  game->playerUI->SetActive(false);
  transitionUI->GetObject().SetActive(true);
  co_await Wipe(true);

  if (player && !parameters.onlyPlayAnimation) MovePlayer(parameters);
  cameraManager->playerCameraController->StopDrag();
  if (parameters.onTeleportAction) Guarded(*this, parameters.onTeleportAction);
  if (player && parameters.dealDamageOnTeleport) {
    // The protection given before the wipe is lifted first so that this damage can land.
    player->SetInvulnerable(false);
    player->DamagePlayer(nullptr, true, true);
  }
  co_await Wipe(false);

  transitionUI->GetObject().SetActive(false);
  if (player) player->SetInvulnerable(false);
  // The teleport's own damage can kill, and death keeps the HUD away.
  if (!game->HasRemovedPlayerUiRules()) {
    // A running cinematic keeps the HUD hidden, yet pausing is allowed again either way.
    game->playerUI->SetActive(!CinematicManager::IsCinematicRunning());
    GameManager::canPause = true;
  }
  _isTeleporting = false;
}

Routine TeleportManager::Wipe(bool isClosing) {
  constexpr float WIPES_PER_SECOND = 3;
  transitionUI->fillMethod = isClosing ? FillMethod::Clockwise : FillMethod::CounterClockwise;
  // The test sees the progress before the step, so the loop ends only once it is past 1. At 0.1
  // seconds a frame it goes 0.3, 0.6, 0.9, 1.2, and the last amount handed over is 1.2 when
  // closing and -0.2 when opening.
  for (float progress = 0; progress <= 1;) {
    progress += WIPES_PER_SECOND * Time::Delta();
    transitionUI->SetFillAmount(isClosing ? progress : 1 - progress);
    co_await NextFrame();
  }
}

void TeleportManager::MovePlayer(const TeleportParameters& parameters) {
  const Ref<PlayerControllerBase> player = parameters.teleportedPlayer;
  player->TeleportPlayer(parameters.playerPosition);
  if (const Vec3 push = parameters.playerVelocity; !QELUtils::IsNearZero(push)) {
    // Runs after this method has returned, so it holds copies, and it tests the player again since
    // it may vanish in between.
    QELUtils::InvokeAfterPhysicsUpdates(*this, 2, [player, push] {
      if (player) player->SetAdditionalForce(push);
    });
  }
  if (parameters.setPlayerRotation) player->SetRotation(parameters.playerRotation);
  PlaceCamera(parameters.newCameraMode, parameters.cameraPosition);
  game->ResetEnemiesPos();
}

void TeleportManager::PlaceCamera(CameraMode mode, Vec3 position) {
  CameraManager& cameras = *cameraManager;
  // Turned off before any camera is switched, so the view cuts to the new place rather than
  // gliding there.
  cameras.EnableSmoothTransition(false);
  switch (mode) {
    case CameraMode::Fixed:
      cameras.EnableFixedCamera(true);
      return cameras.SetFixedCameraPosition(position);
    case CameraMode::Wait:
      cameras.EnableCinematicCamera(true);
      return cameras.waitCamera->GetObject().SetPosition(position);
    case CameraMode::Focus:
      cameras.ResetCameras();
      return cameras.playerCamera->GetObject().SetPosition(position);
    case CameraMode::Free:
      cameras.ResetCameras();
      return cameras.playerCameraController->SetCameraPos(position);
  }
}

}  // namespace Qel
