/*
 * Runs an animator-driven cutscene from start to end, while a cinematic step without a time limit
 * keeps the game in its cinematic state. PlayAnimation sets the stage and starts the animator,
 * OnFrame watches for the end or a skip, and EndAnimation undoes the setup. Timed actions come
 * from timers in game time, or from KeepUpWithClock when a shared clock is given. The transition
 * smoothing found at the start is kept and put back as the last step of the end.
 */
#include "game/camera/cinematic/CutsceneAnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/save/SaveManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/player/travel/PlayerSpawner.h"

namespace Qel {
namespace {

constexpr int CUTSCENE_PRIORITY = 200;
constexpr Vec3 OFFSTAGE{0, 100, 0};

}  // namespace

void CutsceneTimelineAction::Describe(Type<CutsceneTimelineAction>& type) {
  type.Field("delay", &CutsceneTimelineAction::delay)
      .Field("action", &CutsceneTimelineAction::action);
}

void CutsceneAnimationController::Describe(Type<CutsceneAnimationController>& type) {
  using Self = CutsceneAnimationController;
  type.Field("virtualCamera", &Self::virtualCamera, Required)
      .Field("disablePlayer", &Self::disablePlayer)
      .Field("movePlayerOnStart", &Self::movePlayerOnStart)
      .Field("movePlayerOnEnd", &Self::movePlayerOnEnd)
      .Field("useRelativePosition", &Self::useRelativePosition)
      .Field("newPlayerPosition", &Self::newPlayerPosition)
      .Field("newPlayerRotation", &Self::newPlayerRotation)
      .Field("newPlayerVelocity", &Self::newPlayerVelocity)
      .Field("useSpawnPositionOffset", &Self::useSpawnPositionOffset)
      .Field("onAnimationStart", &Self::onAnimationStart)
      .Field("timelineActions", &Self::timelineActions)
      .Field("onAnimationEnd", &Self::onAnimationEnd)
      .Field("disableOnAnimationEnd", &Self::disableOnAnimationEnd)
      .Operation("PlayAnimation", &Self::PlayAnimation)
      .Operation("SkipCutscene", &Self::SkipCutscene)
      .Operation("EndAnimation", &Self::EndAnimation)
      .Operation("MovePlayer", &Self::MovePlayer)
      .Operation("EnableCutsceneObjects", &Self::EnableCutsceneObjects)
      .Operation("EnableCutsceneCamera", &Self::EnableCutsceneCamera);
}

// The animator reference doubles as a "set up" mark, so enabling the object again does not hide
// the actors or switch off the camera a second time.
void CutsceneAnimationController::OnEnable() {
  if (animatorComponent) return;
  animatorComponent = Require<Animator>();
  animatorComponent->SetEnabled(false);
  animatorComponent->SetAlwaysPose(true);  // it moves the camera, which is never in view
  EnableCutsceneObjects(false);
  EnableCutsceneCamera(false);
}

void CutsceneAnimationController::OnFrame() {
  if (!isAnimationRunning) return;
  // Catching up comes first, so that the test below sees the state the skip ahead has led to.
  if (clock) KeepUpWithClock();
  if (animatorComponent->CurrentState() == "Exit") {
    EndAnimation();
  } else if (isSkippable && QELInput::pause) {
    SkipCutscene();
  }
}

void CutsceneAnimationController::PlayAnimation() {
  EnableCutsceneObjects(true);
  onAnimationStart.Raise();
  // Smoothing has to be zero before the camera goes on, which makes the change a cut.
  previousTransitionDuration = cameraManager->GetTransitionSmoothing();
  cameraManager->SetTransitionSmoothing(0);
  EnableCutsceneCamera(true);

  if (disablePlayer && localPlayer) {
    // Offstage with its capsule off, the bear must still be heard leaving the volumes it stood in
    // once it is back, and stay unheard in those it is put back into.
    localPlayer->GetCapsule().SwitchOffKeepingContacts();
    localPlayer->SetActive(false);
    localPlayer->SetPosition(OFFSTAGE);
  }
  // This follows the move offstage, which would otherwise overwrite the new position.
  if (movePlayerOnStart) MovePlayer();
  cinematicManager->StartCinematic(
      {.cameraMode = CameraMode::Wait, .duration = Cinematic::UNTIL_ENDED});
  // With a clock, KeepUpWithClock raises the actions, and timers would raise them a second time.
  if (!clock) ScheduleTimelineActions();
  isSkippable = SaveManager::isPlayingOnSpeedrunSave;
  if (isSkippable) cinematicManager->SetSkippableCutscene(*this);

  startTime = Time::Now();
  animatorComponent->Rebind();
  animatorComponent->SetEnabled(true);
  isAnimationRunning = true;
}

void CutsceneAnimationController::PlayAnimationOnClock(std::function<float()> sharedClock) {
  // The clock is set before PlayAnimation, which chooses by it whether to schedule timers. The
  // catching up comes after, since it needs the startTime set there.
  clock = std::move(sharedClock);
  skippedAhead = 0;
  actionsDone.assign(timelineActions.size(), false);
  PlayAnimation();
  KeepUpWithClock();
}

// Compares the clock with what has been shown, which is the time since the start plus all earlier
// skips. If the clock says 3 and the cutscene began 1 second ago, the animator moves on by 2 and
// skippedAhead becomes 2, so the same gap is not made up again. A negative clock counts as 0, and
// a clock that is behind changes nothing.
void CutsceneAnimationController::KeepUpWithClock() {
  const float due = std::max(clock(), 0.0f);
  const float shown = Time::Now() - startTime + skippedAhead;
  if (due > shown) {
    animatorComponent->Update(due - shown);
    skippedAhead += due - shown;
  }
  for (size_t i = 0; i < timelineActions.size(); ++i) {
    if (actionsDone[i] || timelineActions[i].delay > due) continue;
    // Marked before it is raised, so that an action which ends the cutscene is not scheduled once
    // more by EndAnimation.
    actionsDone[i] = true;
    timelineActions[i].action.Raise();
  }
}

void CutsceneAnimationController::ScheduleTimelineActions() {
  // The callbacks refer to the list's own elements, so the list must not be resized while any are
  // waiting.
  for (const CutsceneTimelineAction& timed : timelineActions)
    QELUtils::Invoke(*this, timed.delay, [&timed] { timed.action.Raise(); });
}

// Tries the highest number first: an animator with "1" to "3" gives "3".
std::string CutsceneAnimationController::LastNumberedState() const {
  for (const char* state : {"5", "4", "3", "2", "1"}) {
    if (animatorComponent->HasState(state)) return state;
  }
  return {};
}

void CutsceneAnimationController::SkipCutscene() {
  const std::string lastState = LastNumberedState();
  if (lastState.empty()) return EndAnimation();

  animatorComponent->CrossFade(lastState, 0, 0, 1);
  // With 12 seconds of clips and a skip 4 seconds in, 8 go onto the level timer. Past the total
  // length nothing is added.
  const float remaining =
      std::max(animatorComponent->TotalClipLength() - (Time::Now() - startTime), 0.0f);
  if (TimerManager* timer = TimerManager::instance) timer->SetTimer(timer->GetTimer() + remaining);
  // A frame in which to strike the last pose. The animator may reach "Exit" first.
  QELUtils::InvokeAfterFrames(*this, 1, [this] {
    // Without this test, a cutscene that ended in the meantime would raise onAnimationEnd twice.
    if (isAnimationRunning) EndAnimation();
  });
}

void CutsceneAnimationController::EndAnimation() {
  if (clock) {
    // What is timed after the end still comes, as it does in game time.
    const float due = std::max(clock(), 0.0f);
    for (size_t i = 0; i < timelineActions.size(); ++i) {
      if (actionsDone[i]) continue;
      const CutsceneTimelineAction& timed = timelineActions[i];
      // An action timed at 10 seconds, with the clock at 7, comes 3 seconds from now.
      QELUtils::Invoke(*this, std::max(timed.delay - due, 0.0f),
                       [&timed] { timed.action.Raise(); });
    }
    // Empties the clock so that a later PlayAnimation goes by game time again.
    clock = nullptr;
  }
  cinematicManager->EndCinematic();
  if (disablePlayer && localPlayer) localPlayer->SetActive(true);
  if (movePlayerOnEnd) MovePlayer();
  // Listeners find the player active and already moved, but isAnimationRunning is still true.
  onAnimationEnd.Raise();
  animatorComponent->SetEnabled(false);
  isAnimationRunning = false;
  cameraManager->ForceMovePlayerCam();
  if (disableOnAnimationEnd) {
    EnableCutsceneCamera(false);
    GetObject().SetActive(false);
  }
  // Restored only after the cutscene camera has had its chance to go off, so that this change is a
  // cut too.
  cameraManager->SetTransitionSmoothing(previousTransitionDuration);
}

// Zero is a real position here: with useRelativePosition it is the object's own origin. Rotation
// and velocity are skipped when near zero, and neither is turned with the object. Velocity is
// stopped before the new force is set, so the force survives.
void CutsceneAnimationController::MovePlayer() {
  if (!localPlayer) return;
  Vec3 target =
      useRelativePosition ? GetObject().TransformPoint(newPlayerPosition) : newPlayerPosition;
  if (const auto* spawner = useSpawnPositionOffset ? PlayerSpawner::GetDefaultSpawner() : nullptr)
    target += spawner->GetSpawnOffsetForLocalPlayer(Euler(newPlayerRotation));
  localPlayer->SetPosition(target);
  localPlayer->StopVelocity();
  if (!QELUtils::IsNearZero(newPlayerRotation)) localPlayer->SetRotation(newPlayerRotation);
  if (!QELUtils::IsNearZero(newPlayerVelocity)) localPlayer->SetAdditionalForce(newPlayerVelocity);
}

void CutsceneAnimationController::EnableCutsceneObjects(bool enable) {
  QELUtils::SetAllChildrenEnabled(GetObject(), enable);
}

void CutsceneAnimationController::EnableCutsceneCamera(bool enable) {
  virtualCamera->GetObject().SetActive(enable);
  virtualCamera->priority = enable ? CUTSCENE_PRIORITY : 0;
}

}  // namespace Qel
