// The boss of Frost Hollow: a yeti behind a wall of ice at the far end of its basin. It throws a
// snowball at a bear, or sends waves of snow across the floor, in a cycle of twelve; every few
// attacks it is worn out and stands stunned while its wall sinks, and a bear can reach it.
//
// Every client runs the cycle itself, from its own fight start and from each hit; the controller
// only picks whom each snowball is thrown at.
#pragma once

#include <array>

#include "game/creatures/bosses/BossBase.h"

namespace Qel {

class NetworkPlayerController;
class ParticleSystem;

class YetiBoss : public BossBase {
 public:
  enum class YetiBossState {
    Inactive,
    IntroCutscene,
    Stunned,
    ThrowingSnowball,
    VerticalGroundHit,
    HorizontalGroundHit,
    DeathCutscene
  };

  static constexpr float KNOCKBACK_FORCE = 25;
  static constexpr float SNOWBALL_ATTACK_INITIAL_DELAY = 0.25f;
  static constexpr float THROW_SNOWBALL_DELAY = 1.75f;
  static constexpr float SNOWBALL_LIFESPAN = 3;
  static constexpr float SNOWBALL_SPEED = 40;
  static constexpr float SNOWBALL_SCALE_FACTOR = 2;
  static constexpr float SNOWBALL_ATTACK_FULL_DURATION = 3;
  static constexpr float FORWARD_ATTACK_INITIAL_DELAY = 1.5f;
  static constexpr float FORWARD_ATTACK_CAMERA_SHAKE_AMPLITUDE = 0.5f;
  static constexpr float FORWARD_ATTACK_DURATION = 2;
  static constexpr float FORWARD_ATTACK_SPEED = 16;
  static constexpr float FORWARD_ATTACK_FULL_DURATION = 2.5f;
  static constexpr float SIDES_ATTACK_INITIAL_DELAY = 1.5f;
  static constexpr float SIDES_ATTACK_CAMERA_SHAKE_AMPLITUDE = 0.8f;
  static constexpr float SIDES_ATTACK_DURATION = 2.5f;
  static constexpr float SIDES_ATTACK_SPEED = 16;
  static constexpr float SIDES_ATTACK_FULL_DURATION = 2.5f;
  static constexpr float STUN_DURATION = 7;
  static constexpr float STUN_KNOCKBACK_RANGE = 6;  // of a bear too close when it comes round
  static constexpr int FIRST_STUN_AFTER = 5;        // attacks, counting down below 0
  static constexpr int STUN_AFTER_STUN = 2;
  static constexpr int EXTRA_ATTACKS_PER_HIT = 3;

  static void Describe(Type<YetiBoss>& type);

  YetiBossState GetState() const { return _currentState; }
  int GetNextStun() const { return nextStun; }
  int GetSequenceIndex() const { return sequenceIndex; }
  float GetTargetAnimatorSpeed() const { return ANIM_SPEED_PER_HEALTH[HealthIndex(3)]; }
  float GetDelayBetweenAttacks() const { return ATTACK_DELAY_PER_HEALTH[HealthIndex(3)]; }
  /// The waves now crossing the floor: the forward one, then the left and the right.
  const std::array<Ref<Object>, 3>& GetGroundAttacks() const { return groundAttacks; }
  Object& GetSnowball() const { return *snowBallTransform; }

  /// At the end of the death cutscene: the key, the way out, and the yeti left standing.
  void PlayDeathCinematic();
  void PlayStunParticle(float duration);
  void StopStunLoop();
  void ClearStunParticles();
  void EnableBodyPartsColliders();
  void EjectLocalPlayer() {}

  /// From the controller: throw the snowball at that player.
  void RpcThrowSnowball(NetworkPlayerController* player, const MessageInfo& info);

  Event<> OnThrowSnowball;
  Event<> OnHitGround;
  Event<> OnStunLoopStart;
  Event<> OnStunLoopStop;

 protected:
  void InitializeBoss() override;
  void ApplyBossRoomEntered() override;
  void ApplyBossFightStart() override;
  void ApplyBossDamaged(int newHealthValue) override;
  void ApplyBossDead() override;
  void ApplyBossUpdate() override;
  void ApplyPauseBoss() override;
  void ApplyResumeBoss() override;
  virtual void PlayDamageAnimation();

 private:
  static constexpr std::array<YetiBossState, 12> ATTACK_SEQUENCE = {
      YetiBossState::VerticalGroundHit,   YetiBossState::ThrowingSnowball,
      YetiBossState::HorizontalGroundHit, YetiBossState::VerticalGroundHit,
      YetiBossState::ThrowingSnowball,    YetiBossState::VerticalGroundHit,
      YetiBossState::HorizontalGroundHit, YetiBossState::ThrowingSnowball,
      YetiBossState::HorizontalGroundHit, YetiBossState::VerticalGroundHit,
      YetiBossState::ThrowingSnowball,    YetiBossState::HorizontalGroundHit};
  // The basin lies at fixed places in the world.
  static constexpr Vec3 FORWARD_ATTACK_INITIAL_POSITION{50, -3, -80};
  static constexpr Vec3 LEFT_ATTACK_INITIAL_POSITION{65, -3, -65};
  static constexpr Vec3 RIGHT_ATTACK_INITIAL_POSITION{35, -3, -65};
  static constexpr Vec3 FORWARD_ATTACK_INITIAL_ROTATION{-90, 0, 0};
  static constexpr Vec3 LEFT_ATTACK_INITIAL_ROTATION{-90, -90, 0};
  static constexpr Vec3 RIGHT_ATTACK_INITIAL_ROTATION{-90, 90, 0};
  static constexpr Vec3 WALL_PLACE{50, -3, -75};
  static constexpr float WALL_DOWN = -7;            // its height while the yeti is stunned
  static constexpr float WALL_COLLIDER_AWAY = -12;  // and its blocker's offset then
  static constexpr float WALL_SPEED = 4;            // the share of the way it goes in a second
  static constexpr float TURN_SHARE = 0.6f;         // of the yaw toward what it watches
  static constexpr Vec3 SNOWBALL_PARKING{0, -10, 0};

  Routine AttackLoop();
  Routine SnowballRoutine(Ref<PlayerControllerBase> target);
  Routine ForwardWaveRoutine();
  Routine SideWavesRoutine();
  void StartAttackLoop();
  void SetAttack(int attack) const;
  void ParkSnowball();
  void ClearGroundAttacks();
  void StopPendingStunLoop();
  float AnimationSpeed() const { return GetTargetAnimatorSpeed(); }

  std::array<float, 3> ATTACK_DELAY_PER_HEALTH{1, 0.5f, 0};
  std::array<float, 3> ANIM_SPEED_PER_HEALTH{1, 1.2f, 1.4f};

  YetiBossState _currentState = YetiBossState::Inactive;
  Ref<Object> groundAttackTemplate;
  Ref<Object> snowballAnchor;
  Ref<Object> snowBallTransform;
  Ref<Object> yetiProtectionRootTransform;
  Ref<Object> yetiProtectionColliderTransform;
  Ref<Object> cameraFocusPoint;
  Ref<Collider> entranceBlockerCollider;
  Ref<Object> keySpawnAnchor;
  Ref<ParticleSystem> stunParticles;
  RoutineHandle lastAttackRoutine;
  std::array<Ref<Object>, 3> groundAttacks;
  int sequenceIndex = 0;
  int nextStun = FIRST_STUN_AFTER;
  Vec3 cameraPosition = VEC_ZERO;
  Ref<PlayerControllerBase> _targetPlayer;
  Vec3 _lookPosition = VEC_ZERO;
  bool _isStunLoopPlaying = false;  // its stop is owed to the sounds
};

}  // namespace Qel
