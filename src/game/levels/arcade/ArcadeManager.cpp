/*
 * Ties the arcade's games, exit cabinet and window together through optional references, passing
 * over those that are not set. Leaving by the pause menu's way resets the games first and then
 * moves the bear, while the window's way goes through the cabinet. The coin holder lookup is
 * static, so the games can use it without an ArcadeManager.
 */
#include "game/levels/arcade/ArcadeManager.h"

#include "engine/world/Type.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/ui/UIWindow.h"
#include "game/levels/arcade/ArcadeCircle.h"
#include "game/levels/arcade/ArcadeEntrance.h"
#include "game/levels/arcade/InfiniteParkour.h"
#include "game/levels/arcade/RaceController.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void ArcadeManager::Describe(Type<ArcadeManager>& type) {
  using Self = ArcadeManager;
  type.Field("parkourController", &Self::parkourController)
      .Field("raceController", &Self::raceController)
      .Field("circleController", &Self::circleController)
      .Field("entrance", &Self::entrance)
      .Field("hubUIWindow", &Self::hubUIWindow)
      .Operation("ShowExitWindow", &Self::ShowExitWindow)
      .Operation("TeleportPlayerToExit", &Self::TeleportPlayerToExit);
}

void ArcadeManager::OnStart() {
  if (hubUIWindow) hubUIWindow->GetObject().SetActive(false);
}

void ArcadeManager::ShowExitWindow(bool show) {
  if (game) game->SetRemovedPlayerUiRule(ArcadeEntrance::HUD_RULE, show);
  if (hubUIWindow) hubUIWindow->ShowWindowAnimated(show);
  // Closing the window must also release the bear that the cabinet holds. CancelArcade does that
  // and clears the same HUD rule again, which changes nothing.
  if (!show && entrance) entrance->CancelArcade();
}

void ArcadeManager::ResetArcadeGames() {
  // The parkour's reset clears the room's coins and lays new ones, so a later reset here must not
  // remove coins; the circle's does not.
  if (parkourController) parkourController->ResetGame();
  if (raceController) raceController->ResetGame();
  if (circleController) circleController->ResetGame();
  if (cameraManager) cameraManager->ResetCameras();
}

void ArcadeManager::TeleportPlayerToExit() {
  // The games are reset before the check for a bear, so they start over even when there is none to
  // move.
  ResetArcadeGames();
  if (!localPlayer) return;
  localPlayer->GoToDefaultState();
  localPlayer->StopVelocity();
  localPlayer->TeleportAndUpdateTriggers(EXIT_POSITION);
  if (cameraManager && cameraManager->playerCameraController)
    cameraManager->playerCameraController->SetCameraPos(EXIT_CAMERA_POSITION);
}

Object* ArcadeManager::FindCoinsHolder() {
  if (CoinsManager::instance) return &CoinsManager::instance->GetObject();
  return FindObject("Coins");
}

void ArcadeManager::RemoveAllCoins() {
  if (CoinsManager::instance) CoinsManager::instance->RemoveAllCoins(1);
}

}  // namespace Qel
