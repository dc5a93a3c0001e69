/*
 * Keeps the ring at zero scale with its trigger off until CanAppear first holds, then opens it for
 * good. A local bear that steps in is held at the ring's centre while the game manager's window
 * asks about levelToGo. OnCancelPlatform undoes what OnPlayerEnter set: the bear's control, the
 * HUD rule, the window and the rings' state, so a change to one needs its match in the other.
 */
#include "game/levels/LevelExit.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/ui/UINavManager.h"
#include "game/core/ui/UIWindow.h"
#include "game/levels/missions/MissionManager.h"
#include "game/online/vote/VoteManager.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float MIN_SQR_DISTANCE_TO_APPEAR = 1000;
constexpr float EJECT_FORCE = 6;
constexpr float MIN_TIME_TO_APPEAR = 5, EJECT_DURATION = 0.5f, REARM_DELAY = 0.5f;  // seconds
constexpr const char* HUD_RULE = "exit";

}  // namespace

void LevelExit::Describe(Type<LevelExit>& type) {
  type.Extends<PlayerTrigger>()
      .Field("levelToGo", &LevelExit::levelToGo)
      .Field("ringsAnimator", &LevelExit::ringsAnimator, Required)
      .Operation("AllowPlayerIn", &LevelExit::AllowPlayerIn);
}

void LevelExit::OnCreate() {
  // In a mission this returns before currentLevelExit is set, so the switched-off ring does not
  // offer itself there.
  if (MissionManager::IsMissionValid()) return GetObject().SetActive(false);
  currentLevelExit = this;
  AllowPlayerIn(false);
  GetObject().SetLocalScale(VEC_ZERO);
}

void LevelExit::OnFrame() {
  // Once _isActive is set, CanAppear is not asked again, so the ring stays when the player turns
  // round or comes back.
  if (_isActive || !CanAppear()) return;
  _isActive = true;
  AllowPlayerIn(true);
  GetObject().SetLocalScale(VEC_ONE);
}

bool LevelExit::CanAppear() const {
  if (!localPlayer || !game || CinematicManager::IsCinematicRunning()) return false;
  const Vec3 toRing = GetObject().Position() - localPlayer->GetPosition();
  // The squared distance of 1000 is about 31.6 units. A negative dot product means the ring lies
  // behind the camera, so the player does not see it pop in.
  return game->GetTimeSinceLevelStart() >= MIN_TIME_TO_APPEAR &&
         SqrLength(toRing) >= MIN_SQR_DISTANCE_TO_APPEAR &&
         Dot(toRing, cameraManager->mainCamera->GetObject().Forward()) < 0;
}

void LevelExit::AllowPlayerIn(bool state) { GetTrigger().SetEnabled(state); }

void LevelExit::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (!enteringPlayer.IsLocalPlayer() || VoteManager::IsVoting()) return;
  enteringPlayer.SetActive(false);
  enteringPlayer.SetPosition(GetObject().Position());
  game->SetRemovedPlayerUiRule(HUD_RULE, true);
  game->OpenLevelExitWindow(levelToGo);
  SetRingsReady(true);
}

void LevelExit::OnCancelPlatform() {
  if (IsLocalPlayerInTrigger()) {
    localPlayer->SetActive(true);
    // Up minus forward throws the bear back and upward at once; with a level ring the force is 6 *
    // sqrt(2), about 8.5.
    localPlayer->SetAdditionalForce((VEC_UP - GetObject().Forward()) * EJECT_FORCE, EJECT_DURATION);
    // The collider is about to go off, and then it reports no exit.
    RemovePlayer(*localPlayer);
  }
  game->SetRemovedPlayerUiRule(HUD_RULE, false);
  game->exitLevelWindow->ShowWindowAnimated(false);
  navManager->ShowCursor(false);
  SetRingsReady(false);

  AllowPlayerIn(false);
  // The trigger stays off for 0.5 seconds, as long as the push lasts, so the bear can clear the
  // ring before it can be caught again.
  QELUtils::Invoke(*this, REARM_DELAY, [this] { AllowPlayerIn(true); });
}

void LevelExit::SetRingsReady(bool isReady) {
  ringsAnimator->SetBool("ready", isReady);
  ringsAnimator->SetRealTime(isReady);  // the game may be paused behind the question
}

}  // namespace Qel
