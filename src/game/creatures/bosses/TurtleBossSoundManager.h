// The turtle boss's sounds, from what the boss does and from the moments its clips mark. Each
// client makes them from its own copy of the fight.
#pragma once

#include "game/sound/SoundEmitter.h"

namespace Qel {

class TurtleBoss;
class TurtleBossAnimationEvents;

class TurtleBossSoundManager : public SoundEmitter {
 public:
  static void Describe(Type<TurtleBossSoundManager>& type);
  void OnStart() override;
  void OnDestroy() override;
  /// For a death clip that marks its moment; the health's fall to 0 makes the same sounds.
  void OnAnimationDeath();

 private:
  void OnHitWall(bool hitPillar);
  void OnBossHealthUpdate(int health);

  Ref<TurtleBoss> turtleBoss;
  Ref<TurtleBossAnimationEvents> animationEvents;
  AudioEvent hitWallSoundEvent;
  AudioEvent damageSoundEvent;
  AudioEvent moveSoundLoopStart;
  AudioEvent moveSoundLoopStop;
  AudioEvent stunSoundLoopStart;
  AudioEvent stunSoundLoopStop;
  AudioParam isBounceOnPillarParam;
  AudioEvent wakeUpSoundEvent;
  AudioEvent enterShellSoundEvent;
  AudioEvent enterStunSoundEvent;
  AudioEvent exitStunSoundEvent;
  AudioEvent deathSoundEvent;
  AudioEvent rocksTurtleGolemDie;
  AudioEvent rocksTurtleGolemEnterShell;
  AudioEvent rocksTurtleGolemEnterStun;
  AudioEvent rocksTurtleGolemExitStun;
};

}  // namespace Qel
