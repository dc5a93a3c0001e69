/*
 * Turns the yeti's events into sounds. OnStart subscribes to the boss for ground hits, the stun
 * loop and health, and to the animation relay for the throw and the entrance; each callback posts
 * one sound event. OnDestroy takes the same subscriptions back.
 */
#include "game/creatures/bosses/YetiSoundManager.h"

#include "engine/world/Type.h"
#include "game/creatures/bosses/BossAnimationEvents.h"
#include "game/creatures/bosses/YetiBoss.h"

namespace Qel {

// No field is marked Required, which is why both references are tested before use.
void YetiSoundManager::Describe(Type<YetiSoundManager>& type) {
  type.Field("yetiBoss", &YetiSoundManager::yetiBoss)
      .Field("yetiAnimationEvents", &YetiSoundManager::yetiAnimationEvents)
      .Field("throwSnowballSoundEvent", &YetiSoundManager::throwSnowballSoundEvent)
      .Field("hitGroundSoundEvent", &YetiSoundManager::hitGroundSoundEvent)
      .Field("stunSoundLoopStart", &YetiSoundManager::stunSoundLoopStart)
      .Field("stunSoundLoopStop", &YetiSoundManager::stunSoundLoopStop)
      .Field("entranceImpactSoundEvent", &YetiSoundManager::entranceImpactSoundEvent)
      .Field("damageSoundEvent", &YetiSoundManager::damageSoundEvent)
      .Field("deathSoundEvent", &YetiSoundManager::deathSoundEvent);
}

// Either reference may be missing; the other still works. The throw is heard from the clip, not
// from the boss's own event.
void YetiSoundManager::OnStart() {
  if (YetiBoss* boss = yetiBoss) {
    // The callbacks capture this object, and it is also the key they are filed under, so OnDestroy
    // can remove them by it alone.
    boss->OnHitGround.Subscribe(this, [this] { Post(hitGroundSoundEvent); });
    boss->OnStunLoopStart.Subscribe(this, [this] { Post(stunSoundLoopStart); });
    boss->OnStunLoopStop.Subscribe(this, [this] { Post(stunSoundLoopStop); });
    boss->OnBossHealthUpdate.Subscribe(this, &YetiSoundManager::OnBossHealthUpdate);
  }
  if (YetiAnimationEvents* relay = yetiAnimationEvents) {
    relay->OnThrowSnowball.Subscribe(this, [this] { Post(throwSnowballSoundEvent); });
    relay->OnEntrance.Subscribe(this, [this] { Post(entranceImpactSoundEvent); });
  }
}

// Has to mirror OnStart: a subscription left behind would call into a destroyed object.
void YetiSoundManager::OnDestroy() {
  if (YetiBoss* boss = yetiBoss) {
    boss->OnHitGround.Unsubscribe(this);
    boss->OnStunLoopStart.Unsubscribe(this);
    boss->OnStunLoopStop.Unsubscribe(this);
    boss->OnBossHealthUpdate.Unsubscribe(this);
  }
  if (YetiAnimationEvents* relay = yetiAnimationEvents) {
    relay->OnThrowSnowball.Unsubscribe(this);
    relay->OnEntrance.Unsubscribe(this);
  }
}

void YetiSoundManager::OnBossHealthUpdate(int health) {
  // The new value alone decides: 2 plays the damage sound, 0 or less the death sound. Nothing is
  // compared with the health before.
  Post(health <= 0 ? deathSoundEvent : damageSoundEvent);
}

}  // namespace Qel
