/*
 * Starts a queue of cinematic steps when the local player enters the volume or when something
 * calls TriggerCinematic. An obsolete trigger removes itself at the start of the level, before it
 * can fire. Otherwise TriggerCinematic brings the player to rest, sets up the two managers, starts
 * the queue, and only then places the player and retires the trigger. The list of played names
 * outlives the object, so a later instance with the same name can tell that it is done.
 */
#include "game/camera/cinematic/CinematicTrigger.h"

#include "engine/base/Lists.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/SaveGame.h"
#include "game/levels/missions/MissionManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/travel/PlayerSpawner.h"

namespace Qel {
namespace {

// After a quick restart the bear drops in from lower down, and faster.
constexpr float HURRIED_PUSH = 10;
// A drop set at a height of 30 starts at 10.
constexpr float HURRIED_HEIGHT_SHARE = 1.0f / 3;
constexpr float HURRIED_FIRST_STEP = 1;  // seconds

}  // namespace

void CinematicTrigger::Describe(Type<CinematicTrigger>& type) {
  type.Extends<PlayerTrigger>()
      .Field("cinematics", &CinematicTrigger::cinematics)
      .Field("newPlayerPosition", &CinematicTrigger::newPlayerPosition)
      .Field("newPlayerAngle", &CinematicTrigger::newPlayerAngle)
      .Field("newPlayerVelocity", &CinematicTrigger::newPlayerVelocity)
      .Field("stopPlayerVelocityOnTrigger", &CinematicTrigger::stopPlayerVelocityOnTrigger)
      .Field("useSpawnPositionOffset", &CinematicTrigger::useSpawnPositionOffset)
      .Field("useSmoothTransition", &CinematicTrigger::useSmoothTransition)
      .Field("movePlayerCameraOnEnd", &CinematicTrigger::movePlayerCameraOnEnd)
      .Field("dontPlayAgain", &CinematicTrigger::dontPlayAgain)
      .Field("isIntro", &CinematicTrigger::isIntro)
      .Field("dontDestroy", &CinematicTrigger::dontDestroy)
      .Field("checkCoinDoor", &CinematicTrigger::checkCoinDoor)
      .Field("endCallback", &CinematicTrigger::endCallback)
      .Operation("TriggerCinematic", &CinematicTrigger::TriggerCinematic);
}

void CinematicTrigger::OnStart() {
  if (!IsObsolete()) return;
  // Destruction waits for the end of the frame, and a player may already stand inside.
  GetObject().SetActive(false);
  Destroy(GetObject());
}

// Played triggers are known by object name alone, so two that share a name count as one.
bool CinematicTrigger::IsObsolete() const {
  return (dontPlayAgain && Contains(alreadyPlayed, GetObject().Name())) ||
         (checkCoinDoor &&
          gameSaveData().IsBearGateOpened(GameManager::GetNumberInCurrentLevelName())) ||
         MissionManager::IsMissionValid();
}

void CinematicTrigger::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (enteringPlayer.IsLocalPlayer()) TriggerCinematic();
}

bool CinematicTrigger::IsQuickRestartIntro() const {
  return isIntro && GameManager::fastRestart && GameManager::levelRestarted &&
         GameManager::GetNumberInCurrentLevelName() != 0;
}

void CinematicTrigger::TriggerCinematic() {
  if (!localPlayer) return;
  // This must come before any force is set below, or stopping the player would cancel the push as
  // well.
  if (stopPlayerVelocityOnTrigger) {
    localPlayer->GoToDefaultState();
    localPlayer->StopVelocity();
  }
  // A copy, so the lowered height does not alter the field.
  Vec3 position = newPlayerPosition;
  if (IsQuickRestartIntro()) {
    localPlayer->SetAdditionalForce(VEC_DOWN * HURRIED_PUSH);
    if (!cinematics.Steps().empty()) cinematics.Steps().front().duration = HURRIED_FIRST_STEP;
    position.y *= HURRIED_HEIGHT_SHARE;
  }

  cameraManager->EnableSmoothTransition(useSmoothTransition && !isIntro);
  cinematicManager->movePlayerCameraOnEnd = movePlayerCameraOnEnd;
  cinematicManager->SetCallback(endCallback);
  cinematicManager->StartCinematicQueue(cinematics);
  // Smoothing was off for the intro's cut and returns two frames later. The wait hangs on `game`
  // because this object may be destroyed below.
  if (isIntro)
    QELUtils::InvokeAfterFrames(*game, 2, [] { cameraManager->EnableSmoothTransition(true); });

  PlacePlayer(position);
  // Only OnStart consults this list. With dontDestroy also set, the same object can still play
  // again on another entry.
  if (dontPlayAgain) alreadyPlayed.push_back(GetObject().Name());
  if (!dontDestroy) Destroy(GetObject());
}

void CinematicTrigger::PlacePlayer(Vec3 position) const {
  if (!QELUtils::IsNearZero(position)) {
    // The offset is added only to a position that was set, and is worked out for the angle the
    // player is about to get.
    if (const auto* spawner = useSpawnPositionOffset ? PlayerSpawner::GetDefaultSpawner() : nullptr)
      position += spawner->GetSpawnOffsetForLocalPlayer(Euler(0, newPlayerAngle, 0));
    localPlayer->SetPosition(position);
  }
  if (!QELUtils::IsNearZero(newPlayerAngle)) localPlayer->SetRotation(newPlayerAngle);
  if (!QELUtils::IsNearZero(newPlayerVelocity)) localPlayer->SetAdditionalForce(newPlayerVelocity);
}

}  // namespace Qel
