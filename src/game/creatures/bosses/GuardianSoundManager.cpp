/*
 * Turns events into sound posts. OnStart subscribes to two sources, the boss itself and the relay
 * of its animation events, and the handlers post the matching sound; OnDestroy takes the same
 * subscriptions back. The growl is a loop with separate start and stop events, so the two must
 * stay paired: it starts on appearing and stops when health runs out.
 */
#include "game/creatures/bosses/GuardianSoundManager.h"

#include "engine/world/Type.h"
#include "game/creatures/bosses/BossAnimationEvents.h"
#include "game/creatures/bosses/BossBase.h"
#include "game/sound/AudioManager.h"

namespace Qel {

void GuardianSoundManager::Describe(Type<GuardianSoundManager>& type) {
  using Self = GuardianSoundManager;
  type.Field("guardianBoss", &Self::guardianBoss)
      .Field("guardianAnimationEvents", &Self::guardianAnimationEvents)
      .Field("destroySarcophagusSoundEvent", &Self::destroySarcophagusSoundEvent)
      .Field("appearSoundEvent", &Self::appearSoundEvent)
      .Field("growlSoundLoopStart", &Self::growlSoundLoopStart)
      .Field("growlSoundLoopStop", &Self::growlSoundLoopStop)
      .Field("hitSoundEvent", &Self::hitSoundEvent)
      .Field("dieSoundEvent", &Self::dieSoundEvent)
      .Field("hitHammerSoundEvent", &Self::hitHammerSoundEvent)
      .Field("hammerSwooshSoundEvent", &Self::hammerSwooshSoundEvent)
      .Field("stepSoundEvent", &Self::stepSoundEvent);
}

void GuardianSoundManager::OnStart() {
  // Either source may be unset; the sounds of the other still work.
  if (BossBase* boss = guardianBoss) {
    boss->OnEnteredBossRoomApplied.Subscribe(this, [this] { Post(destroySarcophagusSoundEvent); });
    boss->OnBossHealthUpdate.Subscribe(this, &GuardianSoundManager::OnBossHealthUpdate);
  }
  if (GuardianAnimationEvents* relay = guardianAnimationEvents) {
    relay->OnAppear.Subscribe(this, [this] {
      Post(appearSoundEvent);
      Post(growlSoundLoopStart);
    });
    relay->OnHitHammer.Subscribe(this, [this] { Post(hitHammerSoundEvent); });
    relay->OnHammerSwoosh.Subscribe(this, [this] { Post(hammerSwooshSoundEvent); });
    relay->OnStep.Subscribe(this, [this] { Post(stepSoundEvent); });
  }
}

void GuardianSoundManager::OnDestroy() {
  // Mirrors OnStart. The handlers capture this object, so a subscription added there needs its
  // counterpart here, or the event would call into a destroyed object.
  if (BossBase* boss = guardianBoss) {
    boss->OnEnteredBossRoomApplied.Unsubscribe(this);
    boss->OnBossHealthUpdate.Unsubscribe(this);
  }
  if (GuardianAnimationEvents* relay = guardianAnimationEvents) {
    relay->OnAppear.Unsubscribe(this);
    relay->OnHitHammer.Unsubscribe(this);
    relay->OnHammerSwoosh.Unsubscribe(this);
    relay->OnStep.Unsubscribe(this);
  }
}

// The death cry outlives the guardian, which is gone a second later, and perhaps this object too.
void GuardianSoundManager::OnBossHealthUpdate(int health) {
  // Health above 0 is an ordinary hit: 2 posts the hit sound and returns. At 0 or below the growl
  // loop is stopped and the death sound replaces the hit.
  if (health > 0) return Post(hitSoundEvent);
  Post(growlSoundLoopStop);
  if (audioManager) audioManager->CreateSoundEvent(dieSoundEvent, GetObject().Position());
}

}  // namespace Qel
