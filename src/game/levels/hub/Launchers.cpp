/*
 * Fills in OnStartAnim, which LevelEntrance calls on each machine once the bears stand at their
 * anchors. Both machines run one routine per bear beside the base's own wait for the level to
 * load. A bear can disappear during a wait, so the routines test their reference again before
 * using it.
 */
#include "game/levels/hub/Launchers.h"

#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/PlayerAnimController.h"

namespace Qel {
namespace {

constexpr float LAUNCH_SPEED = 50;
// These fit inside the base's load delay of 4 seconds: a launch at 3 leaves one second of flight,
// and 2 + 2 for the shrinking ends about when loading begins.
constexpr float LAUNCH_DELAY = 3, SHRINK_DELAY = 2, SHRINK_DURATION = 2;  // seconds

}  // namespace

void LaunchPlatform::Describe(Type<LaunchPlatform>& type) {
  type.Extends<LevelEntrance>()
      .Field("launchSoundEvent", &LaunchPlatform::launchSoundEvent)
      .Field("startAction", &LaunchPlatform::startAction);
}

void LaunchPlatform::OnStartAnim() {
  Audio::Post(launchSoundEvent, GetObject());
  for (PlayerBearController* bear : game->GetAllPlayerCharacters()) StartRoutine(Launch(bear));
  startAction.Raise();
}

Routine LaunchPlatform::Launch(Ref<PlayerBearController> bear) {
  bear->SetActive(true);
  // Counts from the shared start, not from this call: if the message took 0.4 seconds, 2.6 are
  // left to wait.
  co_await Until([this] { return SecondsSinceStart() >= LAUNCH_DELAY; });
  if (!bear) co_return;
  bear->SetNotGrounded();
  bear->GoToAir();
  bear->SetVerticalVelocity(LAUNCH_SPEED);
  // Every player's game throws every bear at this moment, its owner's too.
  if (bear->networkPlayerController) bear->networkPlayerController->OnLaunchedByCall();
}

void ShrinkingMachine::Describe(Type<ShrinkingMachine>& type) {
  type.Extends<LevelEntrance>()
      .Field("sizeCurve", &ShrinkingMachine::sizeCurve, Required)
      .Field("playerShrinkCenterHeight", &ShrinkingMachine::playerShrinkCenterHeight)
      .Field("shrinkingSoundEvent", &ShrinkingMachine::shrinkingSoundEvent);
}

void ShrinkingMachine::OnStartAnim() {
  Audio::Post(shrinkingSoundEvent, GetObject());
  for (PlayerBearController* bear : game->GetAllPlayerCharacters()) StartRoutine(Shrink(bear));
}

Routine ShrinkingMachine::Shrink(Ref<PlayerBearController> bear) {
  bear->SetActive(false);
  co_await Seconds(SHRINK_DELAY);
  if (!bear) co_return;
  bear->animController->PlayAnimSmooth("falling", 0.5f);
  const Vec3 start = bear->GetPosition();
  for (float progress = 0; bear && progress < 1;) {
    progress += Time::Delta() / SHRINK_DURATION;
    const float size = sizeCurve.Evaluate(progress);
    bear->GetObject().SetLocalScale(Vec3(size));
    // Rising as it shrinks keeps the bear's middle in place: with a centre height of 1, size 0.2
    // lifts it by 0.8.
    bear->SetPosition(start + VEC_UP * (playerShrinkCenterHeight - size));
    co_await NextFrame();
  }
}

}  // namespace Qel
