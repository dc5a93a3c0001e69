// The bear: the local player, and each remote player's copy, which runs the same code on the inputs
// that its owner sends. Its state machine decides how it moves; this drives the machine each step
// and is what the rest of the game talks to. Only the local bear loses health, hurts or holds
// things.
#pragma once

#include <memory>

#include "engine/base/Color.h"
#include "engine/physics/Contacts.h"
#include "game/player/PlayerControllerBase.h"

namespace Qel {

class BearCosmetics;
class CharacterShadow;
class Climbable;
class GrabbableObject;
class KeysManager;
class NetworkPlayerController;
class PlayerAnimController;
class PlayerAttackController;
class PlayerEmoteBubbleController;
class PlayerLookPoint;
class PlayerSoundController;
class PlayerStateMachine;
class PropHuntObject;
class WaterController;
class ZavoriAnimController;
class EmoteData;

class PlayerBearController : public PlayerControllerBase, public ITriggerListener {
 public:
  static constexpr float BASE_ROTATION_SPEED = 600;  // degrees a second
  static constexpr float HEAD_HEIGHT = 1.32f;

  PlayerBearController();
  ~PlayerBearController() override;
  static void Describe(Type<PlayerBearController>& type);

  void SetLocalPlayer();
  bool IsLocalPlayer() const override { return isLocalPlayer; }

  /// Null for a remote bear, which must leave the player's view alone.
  CameraManager* GetOwnCamera() const { return isLocalPlayer ? cameraManager.Get() : nullptr; }
  void SetSkinColor(Color color);

  // State

  PlayerStateMachine& GetStateMachine() const { return *_stateMachine; }
  PlayerStateType GetPlayerState() const override;
  bool IsInState(PlayerStateType state) const { return GetPlayerState() == state; }
  bool IsActive() const override { return !IsInState(PlayerStateType::Inactive); }
  bool IsKnocked() const { return IsInState(PlayerStateType::Knock); }
  bool IsStomping() const { return IsInState(PlayerStateType::Stomp); }
  bool IsDiving() const { return IsInState(PlayerStateType::Dive); }
  bool IsInWater() const;
  bool IsHiding() const;
  /// Whether the stick is pushed.
  bool IsMoving() const;
  bool IsFrozen() const { return _isFrozen; }
  void SetActive(bool newActiveState) override;
  /// A number that is no state, as a peer might send, is ignored.
  void ForceNewState(PlayerStateType state);
  /// Swimming, standing or falling: whichever suits where it is.
  void GoToDefaultState();
  void GoToAir() { ForceNewState(PlayerStateType::InAir); }
  void FreezePlayer(bool freeze);

  // What the world does to it

  void EnableForcedDive(bool enable, bool makePlayerInvulnerable);
  void OnFiredByCannon(Vec3 fireForce);
  bool CanUseJumpPad() const;
  void OnJumpPadEnter(Vec3 direction);
  void OnPlayerBounceOnSurface();
  void OnOtherPlayerBounced(bool isStomp);
  void ForceKnockPlayer(Vec3 attackOrigin);
  void SetClimbableObject(Climbable* climbable);
  void SetWaterObject(WaterController* water);
  /// Null lets go.
  void SetGrabbedObject(GrabbableObject* obj);
  bool IsGrabbingObject() const { return _grabbedObject; }
  void OnCollectCoin(Coin& collectedCoin) override;
  void OnCollectKey(int keyId) override;
  void OnOpenedCage();
  void ResumeLevel() { SetInvulnerable(false); }
  void PlayArcadeAnimation();
  void DamagePlayer(Object* damageOrigin, bool ignoreKnock = false,
                    bool ignoreCinematic = false) override;
  void HandlePlayerRevive() override;

  // Place and motion

  using PlayerControllerBase::SetAdditionalForce;
  using PlayerControllerBase::SetRotation;
  Vec3 GetHeadPosition() const override { return GetPosition() + VEC_UP * HEAD_HEIGHT; }
  Vec3 GetEnemyTargetPosition() const override;
  void SetRotation(Quat newRotation) override;
  void SetRotationSpeed(float speed) { _rotationSpeed = speed; }
  void SetSpawnPoint(const Object& spawnPointTransform) override;
  void ResetPosition() override;
  void TeleportPlayer(Vec3 newPosition) override;
  /// Takes a step, so that triggers see it leave one place and arrive in the other.
  void TeleportAndUpdateTriggers(Vec3 position);
  /// Slides there, where a teleport would jump.
  void OffsetPlayer(Vec3 offset);
  Vec3 GetDeltaPosition() const { return GetMotorPosition() - GetLastPosition(); }
  float GetVerticalVelocity() const { return playerVelocity.y; }
  void SetVerticalVelocity(float velocity) { playerVelocity.y = velocity; }
  /// Its level part pushes on every step; its upward part, if any, is a launch.
  void SetAdditionalForce(Vec3 newForce) override;
  Vec2 GetAdditionalForce() const { return _additionalForce; }
  void StopVelocity() override;
  void EnableKinematicMotor(bool enable) override;

  // Ground

  /// Also while the motor is off.
  bool IsGrounded() const override;
  bool HasAnyGround() const { return IsAlmostGrounded(); }
  bool IsOnIce() const { return IsGroundTagged("Ice"); }
  bool IsWalkingInQuicksand() const { return IsGroundTagged("Quicksand"); }
  /// The downhill push of slippery ground.
  Vec3 GetSlopeDirection() const { return _slopeDirection; }
  bool IsInHoney() const;
  float GetHoneySpeedFactor() const { return _honeySpeedFactor; }
  float GetLastHoneyTime() const { return _lastHoneyTime; }

  // Vehicles

  bool IsInVehicle() const override { return IsInState(PlayerStateType::Vehicle); }
  VehicleBase* GetVehicle() const override;
  int GetVehicleSeatIndex() const override;
  void SetVehicle(VehicleBase* newVehicle, int seatIndex) override;
  bool ShouldUseVehicleInput() const override;
  Vec3 GetVehicleVelocity() const;

  // Emotes

  void PlayEmote(EmoteName emoteName, uint8_t randomSeed = 0,
                 bool useNetworkMachineRestriction = false);
  void EnterPropHuntState(const PropHuntObject& propTemplate, const Object* transformationFx);
  void EnterHidingState() { ForceNewState(PlayerStateType::Hiding); }
  void SetEmoteLoop(float moveSpeed, Vec3 cameraDistance);
  /// Collects the points that an idle bear may look at.
  void UpdateHeadLookPoints();
  const std::vector<Ref<PlayerLookPoint>>& GetHeadLookPoints() const { return _headLookPoints; }

  void OnStart() override;
  void OnLateFrame() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void BeforeMotorUpdate(float deltaTime) override;
  void OnMotorGroundHit(Collider& collider, Vec3 normal, Vec3 point,
                        HitStabilityReport& report) override;
  void UpdateMotorRotation(Quat& currentRotation, float deltaTime) override;
  void UpdateMotorVelocity(Vec3& currentVelocity, float deltaTime) override;
  void AfterMotorUpdate(float deltaTime) override;

  Ref<PlayerAnimController> animController;
  Ref<PlayerSoundController> sfxController;
  Ref<BearCosmetics> cosmeticsController;
  Ref<PlayerAttackController> attackController;
  Ref<ZavoriAnimController> zavoriAnimController;
  Ref<KeysManager> keysManager;
  Ref<CharacterShadow> shadow;
  Ref<PlayerEmoteBubbleController> emoteBubbleController;
  Ref<NetworkPlayerController> networkPlayerController;
  Ref<PropHuntObject> currentPropHuntObject;
  Ref<Object> ghostRoot;
  Ref<Object> ghostHeadTransform;
  LayerMask knockCheckLayers;
  bool isDiveForced = false;

 private:
  void InitializePlayer() override;
  void OnStartLoadLevel() override;
  void OnSpawnableSceneLoaded() override;
  void OnNonSpawnableSceneLoaded() override { Destroy(GetObject()); }
  void OnPlayerLeaveGround() override;
  void HandlePlayerDeath() override;
  float GetRelativeCameraAngle() const override;

  bool IsGroundTagged(std::string_view tag) const {
    return GetGroundObject() && GetGroundObject()->HasTag(tag);
  }
  void UpdateAnimatorSpeed(float deltaTime);
  void UpdateVisibility();
  void UpdateHoneySpeedFactor(float deltaTime);
  void UpdateSlopeDirection(Vec3 groundNormal);
  void PressOnGround(Collider& ground);
  void ResetSkin(Object& scaledPart);
  void PerformEmote(const EmoteData& data, uint8_t randomSeed, bool useNetworkMachineRestriction);
  Routine TeleportAfterStep(Vec3 position);

  bool isLocalPlayer = true;
  Ref<Object> coldBreathVFX;

  std::unique_ptr<PlayerStateMachine> _stateMachine;
  Vec2 _currentDirection{0, 0};  // what it turns to face
  float _rotationSpeed = BASE_ROTATION_SPEED;
  Vec2 _additionalForce{0, 0};
  Vec3 _slopeDirection;
  Quat _previousRotation;
  float _lastBounceTime = 0;
  Vec3 _deathPosition;
  float _lastHoneyTime = -INFINITE;
  float _honeySpeedFactor = 0;
  Ref<GrabbableObject> _grabbedObject;
  bool _isFrozen = false;
  bool _shouldCameraRenderPlayer = true;
  std::vector<Ref<PlayerLookPoint>> _headLookPoints;
};

}  // namespace Qel
