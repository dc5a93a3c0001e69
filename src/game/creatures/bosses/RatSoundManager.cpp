/*
 * Ties the rat's sounds to its fight: OnStart hangs a handler on events of the boss and of its
 * animation relay, and each handler posts one sound. OnDestroy takes the same handlers off again,
 * so an event added to one needs its partner in the other.
 */
#include "game/creatures/bosses/RatSoundManager.h"

#include "engine/world/Type.h"
#include "game/creatures/bosses/BossAnimationEvents.h"
#include "game/creatures/bosses/RatBoss.h"

namespace Qel {

void RatSoundManager::Describe(Type<RatSoundManager>& type) {
  type.Field("ratBoss", &RatSoundManager::ratBoss)
      .Field("ratBossAnimationEvents", &RatSoundManager::ratBossAnimationEvents)
      .Field("appearSoundEvent", &RatSoundManager::appearSoundEvent)
      .Field("landSoundEvent", &RatSoundManager::landSoundEvent)
      .Field("hitSoundEvent", &RatSoundManager::hitSoundEvent)
      .Field("dieSoundEvent", &RatSoundManager::dieSoundEvent)
      .Field("impactSoundEvent", &RatSoundManager::impactSoundEvent)
      .Field("rotateSoundLoopStart", &RatSoundManager::rotateSoundLoopStart)
      .Field("rotateSoundLoopStop", &RatSoundManager::rotateSoundLoopStop)
      .Field("rubHandsSoundEvent", &RatSoundManager::rubHandsSoundEvent);
}

// Either reference may be missing; the other still works. Its appearance is heard as a landing.
void RatSoundManager::OnStart() {
  if (RatBoss* boss = ratBoss) {
    boss->RotationStart.Subscribe(this, [this] { Post(rotateSoundLoopStop); });
    boss->RotationStop.Subscribe(this, [this] { Post(rotateSoundLoopStart); });
  }
  if (RatBossAnimationEvents* relay = ratBossAnimationEvents) {
    relay->OnAppear.Subscribe(this, [this] { Post(landSoundEvent); });
    relay->OnLand.Subscribe(this, [this] { Post(landSoundEvent); });
    relay->OnKnockHead.Subscribe(this, [this] { Post(impactSoundEvent); });
    relay->OnKnockFist.Subscribe(this, [this] { Post(impactSoundEvent); });
  }
}

// The handlers hold this object's address, so they must be gone before it is: an event raised
// later would otherwise call into a destroyed object. The references are tested again because
// either may have been left empty.
void RatSoundManager::OnDestroy() {
  if (RatBoss* boss = ratBoss) {
    boss->RotationStart.Unsubscribe(this);
    boss->RotationStop.Unsubscribe(this);
  }
  if (RatBossAnimationEvents* relay = ratBossAnimationEvents) {
    relay->OnAppear.Unsubscribe(this);
    relay->OnLand.Unsubscribe(this);
    relay->OnKnockHead.Unsubscribe(this);
    relay->OnKnockFist.Unsubscribe(this);
  }
}

}  // namespace Qel
