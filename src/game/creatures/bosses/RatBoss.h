// The boss of Titan Manor: a giant rat in a cistern under the house, who turns in its pit to face a
// bear on the walkway round it. It slams its head down at that bear, pounds the walkway with its
// paws while it sways, or spins with its tail sweeping the walkway, in a cycle of twelve. Only its
// head can be hit, and only in the second after a slam, while it lies stunned on the walkway.
//
// The controller of its view picks the target and starts each attack; every client plays the
// attacks from those calls with the same timings.
#pragma once

#include <array>

#include "engine/tween/Tween.h"
#include "game/creatures/bosses/BossBase.h"

namespace Qel {

class NetworkPlayerController;
class ParticleSystem;
class Renderer;
class TeleportTrigger;

class RatBoss : public BossBase {
 public:
  enum class RatBossState {
    Inactive,
    IntroCutscene,
    Waiting,
    HeadSlam,
    PawStomp,
    TailSpin,
    DeathCutscene
  };

  static constexpr float SLAM_DAMAGE_TIME = 1.5f;  // seconds of a slam while the head hurts
  static constexpr float SLAM_HIT_WINDOW = 1;      // and then while it can be hit
  static constexpr float SLAM_NEXT_ATTACK = 5;     // after the start of a slam
  static constexpr float OTHER_NEXT_ATTACK = 10;   // after the start of a stomp or a spin
  static constexpr float STOMP_WINDUP = 1.5f;
  static constexpr float STOMP_DURATION = 6;
  static constexpr float SPIN_WINDUP = 1;
  static constexpr float SPIN_DURATION = 6;
  static constexpr float WAITING_TURN_SPEED = 40;  // degrees a second
  static constexpr float ATTACK_TURN_SPEED = 80;
  static constexpr float RESUME_DELAY = 2;  // before the first attack after a pause
  static constexpr float HIT_KNOCKBACK_FORCE = 18;
  static constexpr float DEATH_KNOCKBACK_FORCE = 15;

  static void Describe(Type<RatBoss>& type);

  RatBossState GetState() const { return _currentState; }
  int GetSequenceIndex() const { return _sequenceIndex; }
  /// The attack that comes next, unless a slam is missed.
  RatBossState GetNextAttack() const { return ATTACK_SEQUENCE[_sequenceIndex]; }
  PlayerControllerBase* GetTargetPlayer() const { return _targetPlayer; }
  float GetTargetRotation() const { return _targetRotation; }
  Object& GetHead() const { return *headCollision; }
  bool IsHeadDamaging() const { return headDamageBox->IsActiveSelf(); }
  bool IsRotating() const { return _isRotating; }

  /// A bear has come into the middle of the cistern: the rat climbs up.
  void HandleEnableTriggerActivated();
  /// At the end of the death cutscene: the key in the pit, and the way down to it.
  void OnDeathCutsceneFinished();
  void TargetRandomPlayer();
  void EnableBossCamera(bool enable);
  void EnableTailParticles(bool enable);
  void ApplyNewTargetPlayer(PlayerControllerBase* player);

  // Remote calls, from the controller to everyone.

  void RpcApplyBossCutsceneStart(const MessageInfo& info);
  void RpcApplyNewTargetPlayer(NetworkPlayerController* player, const MessageInfo& info);
  /// Starts the attack of that value; any other value does nothing.
  void RpcCheckForAttackStart(int state, const MessageInfo& info);

  Event<> RotationStart;
  Event<> RotationStop;

 protected:
  void InitializeBoss() override;
  void ApplyBossRoomEntered() override;
  void ApplyBossFightStart() override;
  void ApplyBossDamaged(int newHealthValue) override;
  void ApplyBossDead() override;
  void ApplyBossUpdate() override;
  void ApplyPauseBoss() override;
  void ApplyResumeBoss() override;
  void TellNewcomer(RoomMember& newcomer) override;
  void JoinBossFight() override;
  void ShowBeatenBoss() override;
  virtual void PlayDamageAnimation();

 private:
  static constexpr std::array<RatBossState, 12> ATTACK_SEQUENCE = {
      RatBossState::PawStomp, RatBossState::TailSpin, RatBossState::HeadSlam,
      RatBossState::TailSpin, RatBossState::PawStomp, RatBossState::PawStomp,
      RatBossState::HeadSlam, RatBossState::PawStomp, RatBossState::TailSpin,
      RatBossState::TailSpin, RatBossState::PawStomp, RatBossState::HeadSlam};

  Routine HeadSlamRoutine();
  Routine PawStompRoutine();
  Routine TailSpinRoutine();
  void StartAttack(RatBossState attack);
  void FinishAttack(int sequenceStep);
  /// Whatever an attack cut short has left on: the hurting head, the spin's loop, the dust.
  void ClearAttack();
  void StepSequence(int step);
  void SetAttack(int attack) const;
  void TurnToward(float yaw, float maxDegrees);
  float YawToward(Vec3 target) const;
  void UpdateBeams() const;

  RatBossState _currentState = RatBossState::Inactive;
  Ref<Object> headDamageBox;
  Ref<Object> headCollision;
  Ref<Object> handsShadow;
  Ref<ParticleSystem> tailDustParticles;
  Ref<Object> invisibleWall;
  Ref<Renderer> beams;
  std::shared_ptr<Material> beamOpaque;
  std::shared_ptr<Material> beamTransparent;
  Ref<TeleportTrigger> entranceTeleporter;
  Ref<Object> focusTarget;
  int _sequenceIndex = 0;
  float _nextAttackTime = 0;
  float _rotationSpeed = WAITING_TURN_SPEED;
  float _targetRotation = 0;
  bool _rotateTowardsPlayer = true;
  Ref<PlayerControllerBase> _targetPlayer;
  RoutineHandle _attackRoutine;
  Tween _headGrowth;
  bool _isRotating = false;  // its stop is owed to the sounds
};

}  // namespace Qel
