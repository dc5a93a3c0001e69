// The deer of the snowfields. The common reindeer takes two blows: the first makes it back off and
// charge again, faster and flushed red; the second fells it. Its king, slow and stately, falls only
// to a bear that lands on its head.
#pragma once

#include "engine/audio/Audio.h"
#include "game/creatures/enemies/EnemyBase.h"

namespace Qel {

class AnimationParticlesEvent;

class ReindeerAI : public EnemyBase {
 public:
  enum class ReindeerMoveState { Normal, BeginMove, MoveBack, Rage };

  static void Describe(Type<ReindeerAI>& type);
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  static constexpr float MOVE_START_DELAY = 0.6f;  // seconds of standing before it moves
  static constexpr float RAGE_PULSE_RATE = 10;     // of the red glow, in radians a second
  static constexpr float RAGE_PULSE_DEPTH = 0.2f;

  void HandleAggroStart() override;
  void HandleRoamingStart() override;
  float GetMoveSpeed() const override;
  void ApplyDamaged(DamageType damageType, Vec3 source) override;
  void SetEnemyActive(bool active) override;

  Routine StartAggro();
  Routine StartRage();
  void LeaveRage();

  float rageSpeedFactor = 1.4f;  // of its speed and of its clips' pace, while enraged
  float moveBackSpeedFactor = 0.8f;
  AudioEvent damageSoundEvent, hissSoundEvent;
  AudioParam isEnragedParam;  // 1 in a rage
  Ref<AnimationParticlesEvent> animationParticlesEvent;

  ReindeerMoveState _moveState = ReindeerMoveState::Normal;
  bool _isInRage = false;
  RoutineHandle _rageStartRoutine, _aggroStartRoutine;
  Color _rageColor{1, 0, 0, 1};
};

class ReindeerKingAI : public EnemyBase {
 public:
  static void Describe(Type<ReindeerKingAI>& type);
  void OnStart() override;

 private:
  static constexpr float ANIMATION_PACE = 0.3f;

  void HandleAggroStart() override;
  void ApplyDamaged(DamageType damageType, Vec3 source) override;

  AudioEvent appearSoundEvent;  // when it first turns on a bear
  bool playedCinematic = false;
};

}  // namespace Qel
