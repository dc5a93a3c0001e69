// Relays that sit beside the other bosses' animators: their clips call them at marked moments, and
// each moment goes on as an event, mostly for the bosses' sounds.
#pragma once

#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

struct AnimationEvent;

class GuardianAnimationEvents : public Component {
 public:
  static void Describe(Type<GuardianAnimationEvents>& type);

  void OnAppearEvent() { OnAppear.Raise(); }
  void OnHitHammerEvent() { OnHitHammer.Raise(); }
  void OnHammerSwooshEvent() { OnHammerSwoosh.Raise(); }
  void OnStepEvent() { OnStep.Raise(); }

  Event<> OnAppear;
  Event<> OnHitHammer;
  Event<> OnHammerSwoosh;
  Event<> OnStep;
};

class YetiAnimationEvents : public Component {
 public:
  static void Describe(Type<YetiAnimationEvents>& type);

  void OnThrowSnowballEvent() { OnThrowSnowball.Raise(); }
  void OnEntranceEvent() { OnEntrance.Raise(); }

  Event<> OnThrowSnowball;
  Event<> OnEntrance;
};

class RatBossAnimationEvents : public QelBehaviour {
 public:
  static void Describe(Type<RatBossAnimationEvents>& type);

  void OnAppearEvent() { OnAppear.Raise(); }
  void OnKnockHeadEvent() { OnKnockHead.Raise(); }
  void OnLandEvent() { OnLand.Raise(); }
  /// The event's number is how far to the side the dust rises. A clip that is only being blended
  /// in, at half weight or less, knocks without dust or shake.
  void PunchGround(AnimationEvent animationEvent);

  Event<> OnAppear;
  Event<> OnKnockFist;
  Event<> OnKnockHead;
  Event<> OnLand;

 private:
  Ref<Object> punchFX;
};

}  // namespace Qel
