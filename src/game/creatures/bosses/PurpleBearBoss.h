// The last boss: a great purple bear in an arena that hangs upside down at the top of the hive's
// inner sphere, fought by the bear riding the giant Zavori. It jumps from corner to corner and
// throws, walks after the Zavori and dodges its blows, flies in circles while bees drop in, and is
// beaten by being made to fall out of its arena twice. Only purple balls that the Zavori bats back
// into it hurt it.
//
// Gravity in its arena points along world up: the floor is above the fighters, and what lies above
// the floor for them lies toward -y. Every client fights its own boss; nothing is sent.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Event.h"
#include "engine/motor/MotorController.h"
#include "engine/physics/Contacts.h"
#include "game/core/SingletonBehavior.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {

class Animator;
class ArtifactAnimation;
class CharacterMotor;
class CutsceneAnimationController;
class FinalBossBeeSpawner;
class PlayerZavoriController;
class PurpleBearProjectile;

class PurpleBearBoss : public SingletonBehavior<PurpleBearBoss>,
                       public IMotorController,
                       public IPlayerAttackDetector,
                       public ITriggerListener {
 public:
  enum class FightState { Inactive, Walk, Jump, Fly };

  static constexpr float FALL_OUT_HEIGHT = 100;  // world height beyond which it has left the arena

  static void Describe(Type<PurpleBearBoss>& type);

  void Activate();
  void Stop();
  void HitByProjectile(PurpleBearProjectile& projectile);
  void HitByPlayerAttack();
  Vec3 GetPredictedPosition(float time) const;
  void OnPurpleBallDestroyed() { _hasThrownPurpleBall = false; }
  void EnableCharacterController(bool enable, bool enableCollider);
  void SetWalking();
  void Damage();
  void EndBossFight();
  void SpawnProjectileFromGround(const Object& projectileTemplate);

  FightState GetState() const { return _currentState; }
  int GetPhase() const { return _currentPhase; }
  int GetHitCount() const { return _hitCount; }
  int GetBouncesLeft() const { return _projectileBounceCount; }
  bool IsDodging() const;
  bool IsMotorEnabled() const { return _isMotorEnabled; }
  PlayerZavoriController* GetTarget() const { return _targetZavoriPlayerControllerController; }
  Vec3 ArenaCenter() const;

  /// The flying phase begins.
  Event<> OnChangePhase;

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnLateFrame() override;

  // The motor's
  void UpdateMotorRotation(Quat& rotation, float deltaTime) override;
  void UpdateMotorVelocity(Vec3& velocity, float deltaTime) override;
  void AfterGroundProbe(float deltaTime) override;

  void OnAttackHit(PlayerAttackController& attackOrigin) override;
  void OnTriggerEnter(Collider& other) override;

  /// The facing of a fighter in this arena: a yaw toward the direction, rolled upside down.
  static Quat FacingRotation(Vec3 direction);
  /// Squared, in the ground plane, from the centre to the line from the boss toward the companion;
  /// infinite when the centre lies behind the boss.
  static float SqrDistanceFromPathToCenter(Vec3 boss, Vec3 companion, Vec3 center);

 private:
  static constexpr int FIRST_THROW_AFTER = 3;  // jumps
  static constexpr int PURPLE_BALL_EVERY = 3;

  void SetUp();
  Routine JumpRoutine();
  Routine JumpTo(Vec3 end);
  Routine Throw(bool purple);
  Routine FlyRoutine();
  Routine DamageFlash();
  void StopEverything();
  void TurnTowardLookTarget();
  void CheckFallOut();
  void SetMaterialColor(Color color);
  Object* LookTarget() const;

  FightState _currentState = FightState::Inactive;
  int _currentPhase = 1;
  Ref<CharacterMotor> motor;
  float walkSpeed = 8;
  float dodgeSpeed = 14;
  Curve dodgeSpeedCurve;
  Ref<Animator> _animator;
  bool _isMotorEnabled = false;
  Ref<PlayerZavoriController> _targetZavoriPlayerControllerController;
  Ref<Object> _lookTarget;
  float _gravity = 25;
  float _yVelocity = 0;
  float _dodgeTime = 0;
  Vec3 _dodgeDir = VEC_ZERO;
  Vec3 _currentVelocity = VEC_ZERO;
  Ref<Object> debrisProjectile;
  Ref<Object> purpleProjectile;
  bool _hasThrownPurpleBall = false;
  int _projectileBounceCount = 0;
  Ref<Object> corners;
  Ref<FinalBossBeeSpawner> beeSpawner;
  Ref<CutsceneAnimationController> endingCutscene;
  Ref<Object> body;
  Ref<Object> head;
  Ref<ArtifactAnimation> artifact;
  float beeEntranceAnimationHeight = 35;
  int _hitCount = 0;
  bool _hasStarted = false;
  RoutineHandle _flash;
};

}  // namespace Qel
