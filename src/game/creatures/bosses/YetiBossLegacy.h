// The old yeti, for one bear: behind its wall of ice it throws snowballs and sends waves of snow
// across its basin in a cycle of twelve; every few attacks it is worn out and stands stunned while
// the wall sinks, and a punch hurts it until one lands. Its basin's places are fixed in the frame
// of the yeti's parent, the arena.
#pragma once

#include <array>

#include "engine/audio/Audio.h"
#include "game/creatures/bosses/BossLegacy.h"

namespace Qel {

class CutsceneAnimationController;
class ParticleSystem;

class YetiBossLegacy : public BossLegacy {
 public:
  static void Describe(Type<YetiBossLegacy>& type);

  /// At the end of the death cutscene: the key, the way out, and the yeti left standing.
  void DisableBoss();
  int GetCurrentAttack() const { return currentAttack; }
  int GetNextStun() const { return nextStun; }
  int GetSequenceIndex() const { return sequenceIndex; }

 protected:
  void InitializeBoss() override {}
  void HandleBossRoomEntered() override;
  void HandleBossFightStart() override;
  void HandleBossDamaged() override;
  void HandleBossUpdate() override;
  void HandleBossDeath() override;
  void HandleBossPaused() override;
  void HandleBossResumed() override;
  void OnTriggerEnterByPlayer(PlayerControllerBase& player) override { StartIntroCutscene(player); }

 private:
  std::array<uint8_t, 12> attackSequence = {2, 1, 3, 2, 1, 2, 3, 1, 3, 2, 1, 3};

  Routine AttackLoop();
  Routine Snowball();
  Routine StraightWave();
  Routine DoubleWave();
  void StartAttackLoop();
  void ParkSnowball();
  void DestroyWaves();
  Object& MakeWave(int slot, Vec3 place, Vec3 angles);
  /// A place of the basin, in the world.
  Vec3 InArena(Vec3 place) const;
  Quat InArena(Quat rotation) const;

  Vec3 camPos = VEC_ZERO;
  int currentAttack = 0;  // 0 stunned, 1 snowball, 2 a wave ahead, 3 waves to the sides
  int sequenceIndex = 0;
  int nextStun = 5;  // attacks before the next stun
  Ref<Object> groundAttackTemplate;
  Ref<Object> snowBallObject;
  Ref<ParticleSystem> stunParticles;
  AudioEvent groundCollisionSoundEvent;
  Ref<Object> focusPoint;
  Ref<Object> yetiProtection;
  Ref<Object> yetiProtectionCollider;
  RoutineHandle lastAttackRoutine;
  std::array<Ref<Object>, 2> groundAttacks;
  Ref<CutsceneAnimationController> purpleBearCutscene;
  Ref<Object> keySpawnAnchor;
  Ref<Object> _snowballAnchor;
  Ref<Object> _arena;
};

}  // namespace Qel
