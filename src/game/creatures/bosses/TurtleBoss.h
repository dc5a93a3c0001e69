// The boss of Shellbrook: a great turtle that withdraws into its shell and spins across its arena
// at a bear, from wall to wall, until it has bounced as often as its health says. Then it lies
// stunned while rocks fall around it, and only then does a stomp on its back hurt it.
//
// The controller picks each charge and sends its two ends, so every client slides the shell along
// the same line; the stun is sent with where the shell stopped.
#pragma once

#include <array>

#include "engine/audio/Audio.h"
#include "game/creatures/bosses/BossBase.h"
#include "game/online/sync/NetworkCompressor.h"

namespace Qel {

class ParticleSystem;

class TurtleBoss : public BossBase {
 public:
  enum class TurtleBossState { Inactive, IntroCutscene, ShellCharge, Stunned, DeathCutscene };

  static constexpr Vec3 BOUNCE_ON_BOSS_ADDITONAL_FORCE{10, 10, 5};
  static constexpr float START_STUN_ANIM_DURATION = 1.5f;
  static constexpr float BACK_IN_SHELL_WAIT_DURATION = 1.5f;
  static constexpr float PLAYER_EJECT_FORCE = 15;
  static constexpr float SHELL_ROTATION_SPEED = 600;  // degrees a second

  static void Describe(Type<TurtleBoss>& type);

  /// When a bear bounces on it in its sleep.
  void BounceOnBoss();

  TurtleBossState GetState() const { return _currentState; }
  Vec3 GetArenaCenterPosition() const { return _arenaCenterPosition; }
  int GetRemainingWallBounces() const { return _remainingWallBounces; }
  float GetMoveSpeed() const { return MOVE_SPEED_PER_HEALTH[HealthIndex(3)]; }
  int GetBounceCount() const { return BOUNCES_PER_HEALTH[HealthIndex(3)]; }
  float GetStunDuration() const { return STUN_DURATION_PER_HEALTH[HealthIndex(3)]; }
  int GetFallingRockCount() const { return FALLING_ROCK_COUNT_PER_HEALTH[HealthIndex(3)]; }
  /// Those still on their way down.
  std::vector<Object*> GetFallingRocks() const { return fallingRocksHolder->Children(); }
  /// Eases in over the first half second of a series.
  float GetSpeedupFactor() const;

  /// A wall (false) or a pillar (true) ended a charge, or a charge was cut short.
  // Remote calls, from the controller.

  void RpcApplyShellCharge(Vec3 start, Vec3 target, float speed, bool willHitPillar,
                           const MessageInfo& info);
  void RpcApplyStartStun(const CompressedVector3& position, const MessageInfo& info);
  /// To a newcomer: what the turtle is doing. `time` is the seconds since its charges began or
  /// until its stun ends, `restTime` those until its next series when it rests before one.
  void RpcApplyTurtleState(int state, Vec3 position, Vec3 target, float speed, bool willHitPillar,
                           int remainingWallBounces, float time, float restTime,
                           const MessageInfo& info);

  Event<bool> OnHitWall;
  Event<> OnStartShellCharge;
  Event<> OnStopShellCharge;
  Event<> OnStunLoopStart;
  Event<> OnStunLoopStop;

 protected:
  void InitializeBoss() override;
  void ApplyBossRoomEntered() override;
  void ApplyBossFightStart() override;
  void ApplyBossDamaged(int newHealthValue) override;
  void ApplyBossDead() override;
  void ApplyBossUpdate() override;
  void SetInvulnerable(bool invulnerable) override;
  void ApplyPauseBoss() override;
  void ApplyResumeBoss() override;
  void OnRemoteMemberReady() override;
  void TellNewcomer(RoomMember& newcomer) override;
  void JoinBossFight() override;
  void ShowBeatenBoss() override;
  virtual void PlayDamageAnimation();

 private:
  struct ChargeTarget {
    Vec3 target;
    bool willHitPillar = false;
  };

  void PrepareShellCharge();
  void HandleStartShellCharge();
  struct ChargeLine {
    Vec3 start;
    ChargeTarget target;
  };
  /// From where the shell is, at a bear picked at random.
  ChargeLine CalculateNewShellChargeParameters() const;
  ChargeTarget FindShellChargeTarget(const PlayerControllerBase* targetedPlayer, Vec3 start) const;
  Routine ShellChargeRoutine(Vec3 start, Vec3 target, float speed, bool willHitPillar);
  void EnterShellChargeState();
  void ExitShellChargeState();
  void HandleWallHit(bool hitPillar);

  void HandleApplyStartStun();
  /// The stun's full length when it begins; less for a newcomer.
  Routine StunRoutine(float remaining);
  /// After a rest of that many seconds.
  void ScheduleShellCharge(float delay);
  void GoBackInShell();
  void ExitStun();
  void SpawnFallingRocks();
  Routine FallingRocksRoutine();
  void RemoveFallingRocks();

  void EnableStompDetector(bool enable);
  void EnableSmokeParticles(bool enable);
  void PlayStunParticle(float duration);
  void ClearStunParticles();
  void EjectLocalPlayer();
  void PreventCameraSpin();
  void PlayDeathCinematic();

  std::array<float, 3> MOVE_SPEED_PER_HEALTH{15, 20, 25};
  std::array<int, 3> BOUNCES_PER_HEALTH{1, 3, 5};
  std::array<float, 3> STUN_DURATION_PER_HEALTH{10, 8.5f, 7};
  std::array<int, 3> FALLING_ROCK_COUNT_PER_HEALTH{5, 10, 15};

  TurtleBossState _currentState = TurtleBossState::Inactive;
  Ref<Object> fallingRocksHolder;
  Ref<Object> fallingRockTemplate;
  Ref<Collider> damageTrigger;
  Ref<Object> stompDetector;
  Ref<Object> deadBody;
  Ref<Object> bossStartPositionAnchor;
  float arenaCameraBoundsRadius = 24;
  Ref<Object> cameraFocusPoint;
  Ref<ParticleSystem> stunParticles;
  Ref<ParticleSystem> slideClouds;

  Vec3 _arenaCenterPosition = VEC_ZERO;
  bool _useFixedCamera = false;
  Vec3 _fixedCameraPlace = VEC_ZERO;  // where it stands while nothing hides the bear from there
  bool _hasPlayerBouncedOnBoss = false;
  bool _willCurrentShellChargeHitPillar = false;
  int _remainingWallBounces = 0;
  float _shellChargeStartTime = 0;
  RoutineHandle _shellChargeRoutine;
  bool _isRunningChargeRoutine = false;
  RoutineHandle _stunRoutine;
  RoutineHandle _fallingRocksRoutine;
  Vec3 _chargeTarget = VEC_ZERO;
  float _chargeSpeed = 0;
  float _stunEndTime = 0;
  RoutineHandle _nextSeriesCall;
  float _nextSeriesTime = 0;
  bool _isStunLoopPlaying = false;
};

}  // namespace Qel
