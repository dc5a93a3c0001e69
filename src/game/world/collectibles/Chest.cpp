/*
 * Checks on each step whether the local player can open the chest, shows the prompt to match, and
 * takes the attack input as the order to open. Opening freezes the player and hides the HUD, then
 * after a delay goes by way of an ad to GetReward, which each kind of chest supplies. CloseWindow
 * gives back both control and HUD, so a reward window that never leads there would leave the
 * player frozen.
 */
#include "game/world/collectibles/Chest.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/ui/UIWindow.h"
#include "game/cosmetics/emotes/EmoteBubble.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "game/levels/missions/MissionManager.h"
#include "game/player/PlayerBearController.h"
#include "game/services/AdsManager.h"
#include "game/world/triggers/InteractionHelper.h"

namespace Qel {
namespace {

// Opening and closing must use the same name, or the HUD would stay hidden.
constexpr const char* HUD_RULE = "chest";
constexpr float ENEMY_RANGE = 10;
constexpr float REWARD_DELAY = 0.5f;  // seconds for the lid to open

}  // namespace

void Chest::Describe(Type<Chest>& type) {
  type.Field("lookDist", &Chest::lookDist)
      .Field("actionHelper", &Chest::actionHelper, Required)
      .Field("animator", &Chest::animator, Required)
      .Field("lineOfSightAnchor", &Chest::lineOfSightAnchor, Required)
      .Field("callback", &Chest::callback)
      .Operation("LockChest", &Chest::LockChest);
}

void Chest::OnCreate() {
  // A chest whose reward is already owned is shown open and ignores the player from then on.
  isActive = !IsRewardOwned();
  if (MissionManager::IsMissionRunning()) {
    GetObject().SetActive(false);
  } else if (!isActive) {
    animator->SetTrigger("Open");
  }
}

void Chest::OnStep() {
  // While time stands still, an attack press does not open the chest.
  if (QELUtils::IsNearZero(Time::Scale()) || !isActive || _isLocked || !localPlayer) return;
  const bool canBeOpened = CanBeOpened();
  actionHelper->ShowActionHelper(canBeOpened);
  animator->SetBool("Reacting", canBeOpened);
  if (!canBeOpened || !localPlayer->inputController.IsAttackInputPressed()) return;

  // Stops the bear before OpenChest switches it off, so that it keeps no speed from its run.
  localPlayer->StopVelocity();
  PrepareCamera();
  OpenChest();
}

bool Chest::CanBeOpened() const {
  const Vec3 head = localPlayer->GetHeadPosition();
  // The tests stop at the first that fails, so the line of sight and the search for enemies are
  // left until the simple ones have passed.
  return !_isOpened && IsNear(head) && localPlayer->IsGrounded() &&
         !CinematicManager::IsCinematicRunning() && IsInSight(head) &&
         !EnemyBase::IsAnyAngryEnemyNearby(GetObject().Position(), ENEMY_RANGE);
}

bool Chest::IsNear(Vec3 head) const {
  // Compares squares, so 25 means a reach of 5, measured from one unit below the chest's position.
  // A head 3 across and 3 up from there gives 18 and is near; 4 across and 3 up gives 25 and is
  // not.
  return SqrDistance(head, GetObject().Position() + VEC_DOWN) < lookDist;
}

bool Chest::IsInSight(Vec3 head) const {
  // Only the player's ground layers can block the view.
  return !Physics::Linecast(head, lineOfSightAnchor->Position(), localPlayer->GetGroundLayers());
}

void Chest::PrepareCamera() {
  cameraManager->EnableSmoothTransition(true);
  cinematicManager->movePlayerCameraOnEnd = true;
  cinematicManager->SetCallback(callback);
}

void Chest::OpenChest() {
  animator->SetTrigger("Open");
  // Set before the delay, so that CanBeOpened fails from the next step on and the chest cannot be
  // opened twice.
  _isOpened = true;
  actionHelper->GetObject().SetActive(false);
  game->SetRemovedPlayerUiRule(HUD_RULE, true);
  localPlayer->SetActive(false);
  // The reward is the ad call's callback, so it waits for that call to finish with the ad.
  QELUtils::Invoke(*this, REWARD_DELAY,
                   [this] { AdsManager::TryDisplayInterstitial([this] { GetReward(); }); });
}

void Chest::CloseWindowOnCancel() {
  game->rewardWindow->cancelButton->onClick.Subscribe(this, &Chest::CloseWindow);
}

void Chest::CloseWindow() {
  // The reward window belongs to the game and not to this chest. A handler left on its button
  // would run again the next time the window is cancelled.
  game->rewardWindow->cancelButton->onClick.Clear();
  game->rewardWindow->ShowWindow(false);
  game->SetRemovedPlayerUiRule(HUD_RULE, false);
  if (localPlayer) localPlayer->SetActive(true);
}

void Chest::RemoveBubble() {
  if (game->bubbleDisplayer) Destroy(game->bubbleDisplayer->GetObject());
}

}  // namespace Qel
