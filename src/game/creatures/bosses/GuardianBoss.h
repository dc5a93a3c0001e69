// The boss of Sandcomb Desert: a stone guardian that walks after the nearest bear, swings at it up
// close and sends shock waves across its court on a fixed timetable. It is drawn toward the
// attractor points of the court, under the blocks that the court's buttons drop, and a block that
// falls into it hurts it as much as a bear's blow. After each hit it stands stunned for 3 s, and
// then sends out its minions.
//
// The controller of its view picks the target, starts each attack and numbers the minions; every
// client plays the same states from those calls, and the owner streams where it stands.
#pragma once

#include <array>

#include "engine/net/NetStream.h"
#include "engine/world/Routine.h"
#include "game/creatures/bosses/BossBase.h"

namespace Qel {

class EnemyBase;
class NetworkPlayerController;
class SphereCollider;

class GuardianBoss : public BossBase, public INetObservable {
 public:
  enum class GuardianBossState {
    Inactive,
    IntroCutscene,
    Moving,
    NearAttack,
    GroundAttack,
    Stunned,
    DeathCutscene
  };

  static constexpr float PLAYER_TO_NEAR_SQR_DISTANCE = 40;
  static constexpr float KNOCKBACK_FORCE = 20;
  static constexpr float SPAWNED_MINION_AGGRO_RANGE = 400;
  static constexpr float NEAR_ATTACK_SQR_DISTANCE_THRESHOLD = 200;
  static constexpr float STUN_DURATION = 3;  // seconds
  static constexpr int FIRST_MINION_ID = 1000;
  static constexpr int LAST_MINION_ID = 1999;  // the last id that views leave free for this

  static void Describe(Type<GuardianBoss>& type);
  void OnStep() override;
  void OnSerializeNetworkView(NetStream& stream, const MessageInfo& info) override;

  /// The court's tomb: on the controller, it starts the guardian's rising for everyone.
  void HandleTombTriggerActivated();
  /// At the end of the rising: the fight is on.
  void OnIntroCutsceneFinished();

  void TargetNearestPlayer();
  Quat GetTargetRotation() const;
  float GetBaseMoveSpeed() const { return MOVE_SPEED_PER_HEALTH[HealthIndex(3)]; }
  float GetMoveSpeedWithBonus() const;
  void PullBossTowardAttractors();
  void TryStartAttack(float nextNearAttackTime, float nextGroundAttackTime);
  void SnapToNearestAttractor();
  void SpawnMinion(Vec3 offset, int viewID);
  PlayerControllerBase* GetTargetPlayer() const { return _targetPlayer; }

  GuardianBossState GetState() const { return _currentState; }
  int GetSequenceIndex() const { return _sequenceIndex; }
  int GetNextMinionId() const { return _minionSpawnIndex; }
  float GetNextGroundAttackTime() const { return _nextGroundAttack; }
  float GetNextNearAttackTime() const { return _nextNearAttack; }
  Vec3 GetStartPosition() const { return _startPosition; }
  Collider* GetGuardianCollider() const { return guardianCollider; }

  // Remote calls, from the controller to everyone.

  void RpcApplyBossCutsceneStart(const MessageInfo& info);
  void RpcApplyNewTargetPlayer(NetworkPlayerController* player, const MessageInfo& info);
  void RpcApplyStartNearAttack(const MessageInfo& info);
  void RpcApplyStartGroundAttack(const MessageInfo& info);
  void RpcSpawnMinion(Vec3 offset, int viewID, const MessageInfo& info);

 protected:
  void InitializeBoss() override;
  void ApplyBossRoomEntered() override;
  void ApplyBossFightStart() override;
  void ApplyBossDamaged(int newHealthValue) override;
  void ApplyBossDead() override;
  void ApplyBossUpdate() override {}
  void OnTriggerEnterNonPlayer(Collider& enteringCollider) override;
  void JoinBossFight() override;
  void ApplyPauseBoss() override;
  void ApplyResumeBoss() override;

 private:
  void StartCutscene();
  void BeginFight();
  void Move();
  Routine NearAttackRoutine();
  Routine GroundAttackRoutine();
  void Recover();
  void SendMinion(Vec3 offset);
  void DestroyGroundAttack();
  void FinishDeath();
  float NextSequenceDelay() const;

  std::array<float, 12> ATTACK_SEQUENCE{5, 3, 5, 4, 2, 5, 3, 4, 6, 1, 4, 5};
  float ROTATION_SPEED = 80;  // degrees a second
  std::array<float, 3> MOVE_SPEED_PER_HEALTH{4, 4.75f, 5.5f};

  GuardianBossState _currentState = GuardianBossState::Inactive;
  Ref<Collider> guardianCollider;
  Ref<Object> groundAttackTemplate;
  Ref<EnemyBase> minionTemplate;
  std::vector<Ref<Object>> bossAttractors;
  float attractorRange = 6;
  Ref<Object> cameraFocusPoint;

  float _nextGroundAttack = 0;
  Ref<Object> _groundAttackInstance;
  float _nextNearAttack = 0;
  float _attractorRangeSqr = 0;
  int _sequenceIndex = 0;
  Vec3 _startPosition = VEC_ZERO;
  Ref<PlayerControllerBase> _targetPlayer;
  int _minionSpawnIndex = FIRST_MINION_ID;
  float _startMoveTime = -1;
  Vec3 _moveDirection = VEC_ZERO;
  RoutineHandle _nearAttackRoutine;
  RoutineHandle _groundAttackRoutine;
};

/// The guardian's shock wave: a ring that spreads from where it lands and is gone after
/// `lifespan`. A bear inside its inner edge, or well above it, is not touched; what a touch does is
/// the collider's own business.
class GuardianGroundAttack : public QelBehaviour {
 public:
  static void Describe(Type<GuardianGroundAttack>& type);
  void OnStart() override;
  void OnStep() override;

  float GetRadius() const { return _radius; }

 private:
  Ref<SphereCollider> attackCollider;
  float colliderHeight = 2;
  float colliderBorderThickness = 2;
  float startRadius = 2;
  float radiusExpansionSpeed = 20;  // units a second
  float lifespan = 5;               // seconds

  float _radius = 0;
};

}  // namespace Qel
