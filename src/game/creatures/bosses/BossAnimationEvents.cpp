/*
 * Publishes the relays' methods under names that can be called from outside the code, and holds
 * the one relay that does more than raise its event. That is the rat's ground punch, which also
 * makes dust and shakes the screen.
 */
#include "game/creatures/bosses/BossAnimationEvents.h"

#include "engine/animation/AnimationClip.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"

namespace Qel {
namespace {

constexpr float PUNCH_MIN_WEIGHT = 0.5f;
constexpr float PUNCH_LIFT = 16;
constexpr float PUNCH_REACH = 32;
constexpr float PUNCH_SHAKE = 0.5f;  // amplitude, and seconds

}  // namespace

void GuardianAnimationEvents::Describe(Type<GuardianAnimationEvents>& type) {
  type.Operation("OnAppearEvent", &GuardianAnimationEvents::OnAppearEvent)
      .Operation("OnHitHammerEvent", &GuardianAnimationEvents::OnHitHammerEvent)
      .Operation("OnHammerSwooshEvent", &GuardianAnimationEvents::OnHammerSwooshEvent)
      .Operation("OnStepEvent", &GuardianAnimationEvents::OnStepEvent);
}

void YetiAnimationEvents::Describe(Type<YetiAnimationEvents>& type) {
  type.Operation("OnThrowSnowballEvent", &YetiAnimationEvents::OnThrowSnowballEvent)
      .Operation("OnEntranceEvent", &YetiAnimationEvents::OnEntranceEvent);
}

void RatBossAnimationEvents::Describe(Type<RatBossAnimationEvents>& type) {
  type.Field("punchFX", &RatBossAnimationEvents::punchFX)
      .Operation("OnAppearEvent", &RatBossAnimationEvents::OnAppearEvent)
      .Operation("OnKnockHeadEvent", &RatBossAnimationEvents::OnKnockHeadEvent)
      .Operation("OnLandEvent", &RatBossAnimationEvents::OnLandEvent)
      .Operation("PunchGround", &RatBossAnimationEvents::PunchGround);
}

void RatBossAnimationEvents::PunchGround(AnimationEvent animationEvent) {
  // Exactly half weight does not pass. The event below is raised whatever the weight, so its
  // listeners hear each punch.
  if (animationEvent.weight > PUNCH_MIN_WEIGHT) {
    const Object& rat = GetObject();
    // Measured in the rat's own frame and turned with it. With a parameter of 4 and no rotation,
    // the dust rises at (4, 16, 32) from the rat.
    const Vec3 offset{animationEvent.floatParameter, PUNCH_LIFT, PUNCH_REACH};
    if (punchFX) Instantiate(*punchFX, rat.Position() + rat.Rotation() * offset, NO_ROTATION);
    if (cameraManager) cameraManager->ShakeScreen(PUNCH_SHAKE, PUNCH_SHAKE);
  }
  OnKnockFist.Raise();
}

}  // namespace Qel
