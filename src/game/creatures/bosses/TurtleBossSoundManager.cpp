/*
 * Turns the turtle fight into sound by listening to two sources. OnStart subscribes to the boss
 * for charges, wall hits, stuns and health, and to the animation relay for waking, entering the
 * shell and entering or leaving a stun. The handlers post audio events held in the fields; a wall
 * hit also sets a parameter, and a health change chooses between damage and death. OnDestroy takes
 * back the same subscriptions.
 */
#include "game/creatures/bosses/TurtleBossSoundManager.h"

#include "engine/world/Type.h"
#include "game/creatures/bosses/TurtleBoss.h"
#include "game/creatures/bosses/TurtleBossAnimationEvents.h"

namespace Qel {

void TurtleBossSoundManager::Describe(Type<TurtleBossSoundManager>& type) {
  type.Field("turtleBoss", &TurtleBossSoundManager::turtleBoss)
      .Field("animationEvents", &TurtleBossSoundManager::animationEvents)
      .Field("hitWallSoundEvent", &TurtleBossSoundManager::hitWallSoundEvent)
      .Field("damageSoundEvent", &TurtleBossSoundManager::damageSoundEvent)
      .Field("moveSoundLoopStart", &TurtleBossSoundManager::moveSoundLoopStart)
      .Field("moveSoundLoopStop", &TurtleBossSoundManager::moveSoundLoopStop)
      .Field("stunSoundLoopStart", &TurtleBossSoundManager::stunSoundLoopStart)
      .Field("stunSoundLoopStop", &TurtleBossSoundManager::stunSoundLoopStop)
      .Field("isBounceOnPillarParam", &TurtleBossSoundManager::isBounceOnPillarParam)
      .Field("wakeUpSoundEvent", &TurtleBossSoundManager::wakeUpSoundEvent)
      .Field("enterShellSoundEvent", &TurtleBossSoundManager::enterShellSoundEvent)
      .Field("enterStunSoundEvent", &TurtleBossSoundManager::enterStunSoundEvent)
      .Field("exitStunSoundEvent", &TurtleBossSoundManager::exitStunSoundEvent)
      .Field("deathSoundEvent", &TurtleBossSoundManager::deathSoundEvent)
      .Field("rocksTurtleGolemDie", &TurtleBossSoundManager::rocksTurtleGolemDie)
      .Field("rocksTurtleGolemEnterShell", &TurtleBossSoundManager::rocksTurtleGolemEnterShell)
      .Field("rocksTurtleGolemEnterStun", &TurtleBossSoundManager::rocksTurtleGolemEnterStun)
      .Field("rocksTurtleGolemExitStun", &TurtleBossSoundManager::rocksTurtleGolemExitStun)
      .Operation("OnAnimationDeath", &TurtleBossSoundManager::OnAnimationDeath);
}

// Either reference may be missing; the other still works.
void TurtleBossSoundManager::OnStart() {
  if (TurtleBoss* boss = turtleBoss) {
    boss->OnHitWall.Subscribe(this, &TurtleBossSoundManager::OnHitWall);
    // Start and stop are separate audio events, so a start whose stop never came would leave its
    // loop sounding. The stun pair below works the same way.
    boss->OnStartShellCharge.Subscribe(this, [this] { Post(moveSoundLoopStart); });
    boss->OnStopShellCharge.Subscribe(this, [this] { Post(moveSoundLoopStop); });
    boss->OnStunLoopStart.Subscribe(this, [this] { Post(stunSoundLoopStart); });
    boss->OnStunLoopStop.Subscribe(this, [this] { Post(stunSoundLoopStop); });
    boss->OnBossHealthUpdate.Subscribe(this, &TurtleBossSoundManager::OnBossHealthUpdate);
  }
  if (TurtleBossAnimationEvents* relay = animationEvents) {
    relay->OnWakeUp.Subscribe(this, [this] { Post(wakeUpSoundEvent); });
    relay->OnEnterShell.Subscribe(this, [this] {
      Post(enterShellSoundEvent);
      Post(rocksTurtleGolemEnterShell);
    });
    relay->OnEnterStun.Subscribe(this, [this] {
      Post(enterStunSoundEvent);
      Post(rocksTurtleGolemEnterStun);
    });
    relay->OnExitStun.Subscribe(this, [this] {
      Post(exitStunSoundEvent);
      Post(rocksTurtleGolemExitStun);
    });
  }
}

// The lambdas have no name to hand back, so each event drops what was registered under this
// object. A handler left behind would hold a dangling pointer if the boss or the relay lived
// longer.
void TurtleBossSoundManager::OnDestroy() {
  if (TurtleBoss* boss = turtleBoss) {
    boss->OnHitWall.Unsubscribe(this);
    boss->OnStartShellCharge.Unsubscribe(this);
    boss->OnStopShellCharge.Unsubscribe(this);
    boss->OnStunLoopStart.Unsubscribe(this);
    boss->OnStunLoopStop.Unsubscribe(this);
    boss->OnBossHealthUpdate.Unsubscribe(this);
  }
  if (TurtleBossAnimationEvents* relay = animationEvents) {
    relay->OnWakeUp.Unsubscribe(this);
    relay->OnEnterShell.Unsubscribe(this);
    relay->OnEnterStun.Unsubscribe(this);
    relay->OnExitStun.Unsubscribe(this);
  }
}

void TurtleBossSoundManager::OnHitWall(bool hitPillar) {
  // Set before the post, so that the sound starts with this hit's value, 1 for a pillar and 0 for
  // a wall, and not with the previous one's.
  SetParam(isBounceOnPillarParam, hitPillar ? 1 : 0);
  Post(hitWallSoundEvent);
}

void TurtleBossSoundManager::OnBossHealthUpdate(int health) {
  // A fall from 2 to 1 posts the damage sound; a fall from 1 to 0 skips it and posts the death
  // pair instead.
  if (health > 0) return Post(damageSoundEvent);
  OnAnimationDeath();
}

void TurtleBossSoundManager::OnAnimationDeath() {
  Post(deathSoundEvent);
  Post(rocksTurtleGolemDie);
}

}  // namespace Qel
