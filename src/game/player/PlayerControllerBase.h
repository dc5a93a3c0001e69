// What every character that a player steers has in common: its motor, its input for the tick, the
// ground under it, its spawn point and its health. Triggers, enemies and vehicles deal with this.
// Its timers count in tick time, which on a remote copy follows the owner's ticks.
#pragma once

#include "engine/base/Event.h"
#include "engine/motor/MotorController.h"
#include "engine/world/Layers.h"
#include "game/core/QelBehaviour.h"
#include "game/cosmetics/emotes/EmoteName.h"
#include "game/player/PlayerStateType.h"
#include "game/player/input/PlayerInputController.h"

namespace Qel {

class CapsuleCollider;
class CharacterMotor;
class CharacterRenderersController;
class Coin;
class MovingPlatformBase;
class Rigidbody;
class VehicleBase;

class PlayerControllerBase : public QelBehaviour, public IMotorController {
 public:
  /// A jump this soon after leaving the ground is still a jump from the ground.
  static constexpr float COYOTE_TIMER = 0.15f;
  static constexpr float MAX_GROUND_DISTANCE_CHECK = 10;
  static constexpr int DEFAULT_HEALTH = 3;

  static void Describe(Type<PlayerControllerBase>& type);
  /// Characters survive a load only into these scenes.
  static bool CanActiveSceneSpawnPlayers(std::string_view levelName);

  virtual bool IsLocalPlayer() const = 0;
  virtual bool IsActive() const = 0;
  virtual void SetActive(bool newActiveState) = 0;
  virtual PlayerStateType GetPlayerState() const { return PlayerStateType::Grounded; }
  float GetTickTime() const { return inputController.GetTickInputs().tickTime; }
  virtual void OnCollectCoin(Coin& /*collectedCoin*/) {}
  virtual void OnCollectKey(int /*keyId*/) {}

  // Place

  /// Where it is drawn, which lies between two steps.
  Vec3 GetPosition() const { return GetObject().Position(); }
  Vec3 GetMotorPosition() const;
  /// As of the end of the previous step.
  Vec3 GetLastPosition() const { return previousMotorPosition; }
  virtual Vec3 GetHeadPosition() const { return GetPosition() + VEC_UP; }
  virtual Vec3 GetEnemyTargetPosition() const { return GetPosition(); }
  Vec3 GetPredictedTargetPosition(float time) const {
    return GetHeadPosition() + playerVelocity * time;
  }
  void SetPosition(Vec3 position);
  virtual void SetRotation(Quat newRotation);
  void SetRotation(Vec3 eulerDegrees) { SetRotation(Euler(eulerDegrees)); }
  void SetRotation(float yEulerAngle) { SetRotation(Euler(0, yEulerAngle, 0)); }
  void SetPositionAndRotation(Vec3 position, Quat rotation);
  virtual void TeleportPlayer(Vec3 newPosition);
  /// Also puts it there.
  virtual void SetSpawnPoint(const Object& spawnPointTransform);
  void OverrideSpawnPosition(Vec3 position, float rotation);
  /// Back to the spawn point.
  virtual void ResetPosition();

  // Motion. Directions in the ground plane are (x, z).

  Vec3 GetCurrentVelocity() const { return playerVelocity; }
  void SetVelocity(Vec3 velocity) { playerVelocity = velocity; }
  virtual void StopVelocity();
  virtual void SetAdditionalForce(Vec3 newForce) = 0;
  /// For that long the player cannot steer against it.
  void SetAdditionalForce(Vec3 newForce, float mandatoryForceDuration);
  /// True while a force's mandatory time still runs.
  bool CanCounterAdditionalForce() const { return GetTickTime() < _canCounterAdditionalForceTime; }
  float GetDurationUntilAbleToCounterAdditionalForce() const {
    return _canCounterAdditionalForceTime - GetTickTime();
  }
  virtual Vec2 GetCameraRelativeInput() const;
  Vec2 GetSmoothedMoveDirection() const { return _smoothedMoveDirection; }
  void OverrideSmoothedMoveDirection(Vec2 direction) {
    _smoothedMoveDirection = ClampLength(direction, 1);
  }
  virtual void EnableKinematicMotor(bool enable);

  // Ground

  virtual bool IsGrounded() const;
  /// On any ground, even one too steep to stand on.
  bool IsAlmostGrounded() const;
  bool DidLandThisTick() const;
  float GetTimeSinceGroundLeft() const {
    return IsGrounded() ? 0 : GetTickTime() - _lastGroundedTime;
  }
  void SetNotGrounded();
  void ForceToGround();
  /// At most MAX_GROUND_DISTANCE_CHECK.
  float GetGroundDistance() const;
  Vec3 GetGroundNormal() const { return _groundNormal; }
  Object* GetGroundObject() const { return _groundObject; }
  bool IsPlayerOnMovingPlatform() const;
  MovingPlatformBase* GetMovingPlatform() const;
  /// What a moving body adds at the character's place; by default the one that it stands on.
  Vec3 GetParentVelocity(const Rigidbody* parentOverride = nullptr) const;

  // Collision

  CapsuleCollider& GetCapsule() const;
  LayerMask GetGroundLayers() const;
  bool CanWalkOnLayer(int layer) const { return GetGroundLayers().Has(layer); }
  /// For this motor, and between that layer and every player.
  void IgnoreLayer(int layer, bool ignore);
  /// Counted: ignoring twice takes undoing twice.
  void IgnoreCollider(Collider& collider, bool ignore);

  // Vehicles

  virtual bool IsInVehicle() const { return false; }
  virtual VehicleBase* GetVehicle() const { return nullptr; }
  virtual int GetVehicleSeatIndex() const { return 0; }
  virtual void SetVehicle(VehicleBase* /*newVehicle*/, int /*seatIndex*/) {}
  virtual bool ShouldUseVehicleInput() const { return false; }

  // Health

  static bool IsDoubleLifeBoosterActive();
  static int GetMaxHealth() {
    return IsDoubleLifeBoosterActive() ? 2 * DEFAULT_HEALTH : DEFAULT_HEALTH;
  }
  virtual int GetHealth() const { return _health; }
  /// Every call that leaves it at 0 is a death.
  virtual void SetHealth(int newHealth);
  /// Refills it, and ends its own invulnerability.
  void SetMaxHealth();
  void IncreaseHealth() { SetHealth(GetHealth() + 1); }
  void DecreaseHealth();
  bool IsFullHealth() const { return GetHealth() == GetMaxHealth(); }
  bool IsPlayerDead() const { return GetHealth() <= 0; }
  /// `ignoreKnock` hurts a character that is being knocked back, and does not knock it.
  virtual void DamagePlayer(Object* damageOrigin, bool ignoreKnock = false,
                            bool ignoreCinematic = false) = 0;
  virtual void HandlePlayerRevive() = 0;
  void SetInvulnerable(bool invulnerable) { _isInvulnerable = invulnerable; }
  bool IsInvulnerable() const;
  /// For a moment after a hurt, enemies back off.
  bool IsRepellingEnemies() const;
  /// Invulnerable meanwhile, and enemies pass through it.
  RoutineHandle MakePlayerBlink(int blinkCount);
  /// Ends a blink early.
  void StopPlayerBlink(RoutineHandle& blink);
  /// Stops every routine, and undoes what an unfinished blink would leave behind.
  void InterruptRoutines();

  void OnCreate() override;
  void OnStep() override;
  void OnDisable() override;
  void BeforeMotorUpdate(float deltaTime) override;
  void OnMotorGroundHit(Collider& collider, Vec3 normal, Vec3 point,
                        HitStabilityReport& report) override;
  void AfterGroundProbe(float deltaTime) override;
  void AfterMotorUpdate(float deltaTime) override;
  bool IsColliderSolidForMotor(Collider& collider) override;
  void AdjustHitStability(Collider& collider, Vec3 normal, Vec3 point, Vec3 atPosition,
                          Quat atRotation, HitStabilityReport& report) override;

  /// The previous local player, if any, and the new one.
  static inline Event<PlayerControllerBase*, PlayerControllerBase*> OnLocalPlayerChanged;
  static inline Event<> OnAnyPlayerDeath;
  static inline Event<> OnAnyPlayerRevive;

  /// After local input is sampled; this is when a remote copy is handed its input.
  Event<> OnPreTick;
  Event<> OnPostTick;
  Event<int> OnPlayerHealthUpdated;
  Event<> OnPlayerDeath;
  Event<> OnPlayerRevive;
  /// With the seed that makes it play alike for everyone.
  Event<EmoteName, uint8_t> OnPlayEmote;
  Event<> OnSleepStart;
  Event<> OnSleepEnd;
  Event<> OnSpawnSet;

  Ref<CharacterMotor> motor;
  Ref<CharacterRenderersController> characterRenderersController;
  PlayerInputController inputController;
  bool ignoreAllCollisions = false;

 protected:
  virtual void InitializePlayer();
  virtual void OnStartLoadLevel() { SetMaxHealth(); }
  virtual void OnSpawnableSceneLoaded() = 0;
  virtual void OnNonSpawnableSceneLoaded() = 0;
  virtual void OnPlayerLeaveGround();
  virtual void HandlePlayerDeath() = 0;
  /// The yaw that the stick is relative to.
  virtual float GetRelativeCameraAngle() const = 0;
  void SetLayerWalkable(int layer, bool walkable);

  Vec3 playerVelocity;
  bool isInvulnerabilityBlinking = false;

 private:
  void OnNewLevelLoaded(const std::string& levelName);
  void RegisterWithGame();
  void ForgetGround();
  Routine Blink(int blinkCount);
  void SetBlinking(bool isBlinking);

  std::vector<Ref<Collider>> _ignoredColliders;
  Vec3 previousMotorPosition;
  Vec3 _spawnPosition;
  float _spawnRotation = 0;
  Vec2 _smoothedMoveDirection{0, 0};
  float _canCounterAdditionalForceTime = 0;
  Vec3 _groundNormal = VEC_UP;
  Ref<Object> _groundObject;
  float _lastGroundedTime = 0;
  int _health = DEFAULT_HEALTH;
  bool _isInvulnerable = false;
  float _lastDamageTime = 0;
};

}  // namespace Qel
