// The common body of the small enemies. One wanders near its spawn point, turns on a bear that it
// sees, dies of any blow, and returns once everybody has gone away. With no bear near, it is hidden
// and does nothing but watch the distance.
//
// Every client moves its own copy, but only the view's controller decides, and tells the room by
// remote calls. Control passes to whoever is being chased, so that the chase is exact for them.
// Whom it chases is in EnemyBaseTargeting.cpp, and how it moves in EnemyBaseMotion.cpp.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/motor/MotorController.h"
#include "engine/net/NetStream.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/Physics.h"
#include "game/core/MaterialTypeManager.h"
#include "game/online/session/QelNetBehaviour.h"
#include "game/online/sync/NetworkCompressor.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {

class Animator;
class CharacterMotor;
class NetworkPlayerController;
class PlayerControllerBase;
class Renderer;

/// A bear while there is one to chase, and otherwise a place to stroll to.
struct EnemyTarget {
  bool IsTargetingPlayer() const { return player; }
  Vec3 GetTargetPosition() const;

  Ref<PlayerBearController> player;
  Vec3 position = VEC_ZERO;
};

class EnemyBase : public QelNetBehaviour,
                  public IMotorController,
                  public INetObservable,
                  public IPlayerAttackDetector,
                  public ITriggerListener {
 public:
  enum class EnemyState { Inactive, Roaming, Aggro, Dying, WaitingRespawn };
  enum class DamageType : uint8_t {
    PlayerAttack,
    PlayerJumpOnHead,
    Environment,
    VehicleImpact,
    HitByAnotherEnemy
  };

  /// Chests, signs and characters cannot be used with an angry enemy this near.
  static constexpr float ENEMY_PREVENT_INTERACTION_RANGE = 10;

  static void Describe(Type<EnemyBase>& type);
  static bool IsAnyAngryEnemyNearby(Vec3 testedPosition, float testedRadius);
  static void ResetAnggroEnemyList() { _aggroEnemies.clear(); }

  /// For the client that saw the blow; it tells the room.
  void HandleDamaged(DamageType damageType, Vec3 damageSourcePosition);
  bool IsDead() const { return isDead; }
  bool IsState(EnemyState state) const { return currentState == state; }
  void SetEnemyState(EnemyState state);

  void SetAggroRange(float newRange) { aggroRange = newRange; }
  void OverrideRespawnRange(float newRange) { respawnRange = newRange; }
  void SetMoveSpeed(float newSpeed) { speed = newSpeed; }

  Vec3 GetPosition() const { return GetObject().Position(); }
  void SetPosition(Vec3 position);
  /// Gets there in the next step, sliding along what is in the way.
  void MoveToPosition(Vec3 position);
  /// Back to the spawn point.
  void ResetPos();
  Vec3 GetSpawnPosition() const { return spawnPosition; }
  void OverrideSpawnPosition(Vec3 position) { spawnPosition = position; }
  Vec3 GetCurrentVelocity() const { return _currentVelocity; }
  bool IsGrounded() const;
  LayerMask GetGroundLayers() const;
  void EnablePhysics(bool enable);
  bool IsVisibleByCamera() const;

  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnSerializeNetworkView(NetStream& stream, const MessageInfo& info) override;
  void OnAttackHit(PlayerAttackController& attackOrigin) override;
  void OnTriggerEnter(Collider& other) override;
  void BeforeMotorUpdate(float deltaTime) override;
  void UpdateMotorRotation(Quat& rotation, float deltaTime) override;
  void UpdateMotorVelocity(Vec3& velocity, float deltaTime) override;
  bool IsColliderSolidForMotor(Collider& collider) override;

  /// The previous state and the new one.
  Event<EnemyState, EnemyState> OnStateChanged;
  Event<> OnMoveStart;
  Event<> OnMoveStop;

  float speed = 8;
  int respawnDelay = 45;             // seconds; with 0 or less it never returns
  bool ignoreDeathTriggers = false;  // water and harmful volumes
  bool isDead = false;

 protected:
  /// The share of its speed at which a calm enemy moves.
  static constexpr float CALM_PACE = 0.2f;
  /// A body that rises faster than this has left the ground.
  static constexpr float TAKE_OFF_SPEED = 0.1f;

  void OnNetworkStart() override;

  // Life

  virtual void RpcSetRandomSeed(int seed) { randomSeed = seed; }
  /// These two still see the previous state.
  virtual void HandleAggroStart();
  virtual void HandleRoamingStart();
  virtual void ApplyDamaged(DamageType damageType, Vec3 source);
  virtual void KillEnemy();
  virtual void Respawn();
  virtual void SetEnemyActive(bool active);
  /// Vanishes in a puff.
  void StartRespawnWait();
  void SetTriggersActive(bool active);
  void AddToAggroEnemiesList();
  void RemoveFromAggroEnemiesList();

  // Targeting

  /// The controller's decision, once a step.
  virtual void UpdateTarget();
  virtual PlayerBearController* TryGetNewPlayerTarget();
  virtual PlayerBearController* TryGetTargetPlayerInAggroRange();
  virtual bool IsTargetPlayerValid(const PlayerControllerBase& player) const;
  virtual bool CanSeePlayer(const PlayerControllerBase& player) const;
  virtual float GetNextRandomPositionTime() const;
  virtual Vec3 GetRandomTargetPosition() const;
  virtual Vec3 GetTargetPosition() const { return target.GetTargetPosition(); }
  virtual void RpcUpdatePlayerTarget(NetworkPlayerController* player);
  /// Without a bear, it also picks the next place to stroll to when that is due.
  void UpdateTargetPlayer(PlayerBearController* newPlayerTarget);
  /// Tells the room, if it is a change.
  void AnnounceTarget(PlayerBearController* bear);
  void PickRoamingPoint();
  bool IsPlayerInRange(const PlayerControllerBase& player, float sqrRange) const;
  bool IsChasingWithin(float range) const;
  /// Walls hide a bear only from a calm enemy, and a cinematic hides the local one.
  bool HasSightOf(const PlayerControllerBase& player, Vec3 eyePoint) const;
  /// Between the points one unit above the enemy and above `place`.
  bool IsWayBlocked(Vec3 place) const;

  // Motion

  /// Asked only while it is alive and has somewhere to go.
  virtual Vec3 GetDesiredVelocity();
  virtual Quat GetDesiredRotation(Quat current);
  virtual float GetMoveSpeed() const { return speed; }
  virtual void UpdateMovingAnimation();
  /// Level, and of unit length unless it stands on the target.
  Vec3 DirectionToTarget() const;
  /// 1 when it faces that way, down to 0 when it faces away.
  float FacingFactor(Vec3 direction) const;
  /// -1 while its prey repels enemies, else 1.
  float FleeFactor() const;
  /// Noise that is the same on every client that passes the same time: about 1, and in degrees.
  float PaceWobble(float time) const;
  float HeadingWobble(float time) const;
  /// What stands within one unit in that direction, at chest height.
  std::optional<RaycastHit> FindWall(Vec3 direction) const;
  MaterialTypeManager::MaterialType GetGroundMaterial() const;
  static CompressedVector3 Compress(Vec3 position);
  static Vec3 Decompress(const CompressedVector3& position);

  // Looks and sounds

  Object& Model() const { return GetObject().Child(0); }
  static void ChangeChildrenColor(const Object& parent, Color color);
  /// Each direct child of `parent`.
  static void EnableChildren(Object& parent, bool active);
  void PostSound(const AudioEvent& event) const { Audio::Post(event, GetObject()); }
  /// It stays where it began, whatever becomes of the enemy.
  void LeaveSound(const AudioEvent& event) const;
  void PostWhoosh() const;

  Ref<CharacterMotor> motor;
  Ref<Animator> animator;
  Ref<Object> attackTrigger;
  Ref<Object> deathTrigger;
  Ref<Object> shadow;
  float gravity = 25;         // none makes it a flier
  float rotationSpeed = 300;  // degrees a second
  float aggroRange = 20;
  float randomMoveRange = 2;
  float deathAnimationTime = 1;
  AudioEvent angrySoundLoopStart;
  AudioEvent angrySoundLoopStop;
  AudioEvent dieSoundEvent;

  EnemyTarget target;
  Vec3 spawnPosition = VEC_ZERO;
  /// Where the last blow that this client handled came from.
  Vec3 lastAttackedPosition = VEC_ZERO;
  Vec3 lastCalmPos = VEC_ZERO;  // it roams around this
  Quat targetRotation = NO_ROTATION;
  float verticalVelocity = 0;
  float sqrDistanceThresholdToBeNextToTarget = 1;
  float nextRandomPositionTime = 0;
  int randomSeed = 0;
  bool isMoving = false;
  bool isRotationLocked = false;
  bool enableReconciliation = true;  // whether the position stream is used
  bool isWithinActiveRange = false;  // as last announced
  bool canBecomeInactive = true;

 private:
  void HandleStateChange(EnemyState previous, EnemyState next);
  /// For what the controller announces, which may have crossed a kill on the way.
  void SetStateUnlessDead(EnemyState state);
  void UpdateActiveRange();
  bool IsAnyPlayerInActiveRange() const;
  float GetStopAggroRange() const;
  void SetMoving(bool moving);
  void ApplyGravity(float deltaTime);
  bool HasGroundAhead(Vec3 direction) const;
  Quat SteerAlongWalls(Quat heading) const;
  void PlaceShadow();

  void RpcUpdateRoamingPositionTarget(const CompressedVector3& point);
  void RpcSetEnemyDamaged(uint8_t damageType, Vec3 source);
  void RpcSetEnemyInActiveRange(bool inRange);
  void RpcRespawn();

  static inline std::vector<Ref<EnemyBase>> _aggroEnemies;

  Ref<Object> deathFX;
  AudioEvent disappearSoundEvent;
  float respawnRange = 50;  // it is awake while a bear is this near
  bool avoidFalling = true;
  bool smartShadowPlacement = true;

  EnemyState currentState = EnemyState::Inactive;
  Ref<Renderer> _mesh;
  Vec3 _currentVelocity = VEC_ZERO;
  float respawnTime = 0;
  bool isWaitingForRespawn = false;
};

}  // namespace Qel
