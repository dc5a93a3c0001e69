// The giant Zavori that the local bear rides through the hive. It runs, dashes and attacks within a
// gravity frame of its own, whose "up" may point anywhere. Its health is its rider's. Its model
// faces -z, so it turns its back on where it is going.
#pragma once

#include <deque>

#include "engine/audio/Audio.h"
#include "engine/base/Color.h"
#include "engine/physics/Contacts.h"
#include "game/player/PlayerControllerBase.h"

namespace Qel {

class Animator;
class GiantZavoriVehicle;
class PlayerAttackController;
class Renderer;
class ZavoriCamera;
class ZavoriPathController;

class PlayerZavoriController : public PlayerControllerBase, public ITriggerListener {
 public:
  static constexpr float HEAD_HEIGHT = 8;

  static void Describe(Type<PlayerZavoriController>& type);

  /// Appears, and takes the local bear as its driver.
  void Activate();
  void DisableZavori();
  /// Lets the rider down at the giant's feet, and so ends the ride. For places where a ride ends.
  void Dismount();
  bool IsActive() const override { return _isActive; }
  /// False only stops it where it stands.
  void SetActive(bool isActive) override;
  bool IsLocalPlayer() const override;

  // Gravity

  /// It then stands on the inside of a sphere around `gravitySourcePosition`.
  void UseSphericalGravity(bool use) { _useSphericalGravity = use; }
  bool IsUsingSphericalGravity() const { return _useSphericalGravity; }
  /// Ignored while gravity is spherical.
  void SetGravityDirection(Vec3 direction);
  void SetGravityRotation(Quat rotation);
  /// Takes the gravity frame, in which it runs, to the world.
  Quat GetGravityRotation() const;

  // Motion

  using PlayerControllerBase::SetAdditionalForce;
  /// A push along the ground, as strong as the whole force.
  void SetAdditionalForce(Vec3 force) override;
  /// Its velocity within the gravity frame.
  Vec3 GetLocalDirection() const { return _localDirection; }
  Vec3 GetHeadPosition() const override { return GetPosition() + GetObject().Up() * HEAD_HEIGHT; }
  Object* GetHeadTransform() const { return headTransform; }
  bool IsDashing() const { return _isDashing; }
  bool IsAttacking() const;

  // Harm

  int GetHealth() const override;
  void SetHealth(int newHealth) override;
  void DamagePlayer(Object* damageOrigin, bool ignoreKnock = false,
                    bool ignoreCinematic = false) override;
  /// Costs a heart, and puts it back on the ground that it last stood on safely.
  void OnZavoriFellInHole();
  void HandlePlayerRevive() override {}
  void SetZavoriColor(Color color);

  void OnStart() override { Initialize(); }
  void OnLateFrame() override;
  void OnDisable() override;
  void OnTriggerStay(Collider& other) override;
  void UpdateMotorVelocity(Vec3& currentVelocity, float deltaTime) override;
  void UpdateMotorRotation(Quat& currentRotation, float deltaTime) override;
  void AfterMotorUpdate(float deltaTime) override;
  bool IsColliderSolidForMotor(Collider&) override { return true; }
  void AdjustHitStability(Collider&, Vec3, Vec3, Vec3, Quat, HitStabilityReport&) override {}

  Vec3 gravitySourcePosition = VEC_ZERO;
  Ref<ZavoriCamera> cameraController;

 private:
  void OnSpawnableSceneLoaded() override {}
  void OnNonSpawnableSceneLoaded() override {}
  void OnPlayerLeaveGround() override;
  void HandlePlayerDeath() override { DisableZavori(); }
  float GetRelativeCameraAngle() const override;

  void Initialize();
  void AbandonMoves();
  void MakeHoneySeaHurt(bool hurts);
  void RememberSkinColor();
  std::vector<Renderer*> SkinRenderers() const;
  void SetLocalSpaceKnockbackForce(Vec3 localForce);
  void StartRequestedMoves();
  void AimFrameAtSource();
  void TrackGround();
  Vec3 SafeGroundPosition() const;
  Routine Attack();
  Routine Dash();
  Routine Flinch();

  Ref<GiantZavoriVehicle> vehicleComponent;
  Ref<Animator> animator;
  Ref<PlayerAttackController> attackController;
  Ref<Object> headTransform;
  Ref<Object> shadow;
  Ref<Object> gravityTransform;  // its rotation takes the gravity frame to the world
  float speed = 12;
  float dashForce = 60;
  Ref<ZavoriPathController> pathController;
  Ref<Object> honeySeaTeleporter;
  Ref<Object> honeySeaDamageTrigger;
  std::vector<Ref<Object>> objectsToDisable;  // when the ride starts
  AudioEvent attackSoundEvent;
  AudioEvent dashSoundEvent;

  bool _isInit = false;
  bool _isActive = false;
  bool _canAttack = true;
  bool _canDash = true;
  bool _isDashing = false;
  bool _useSphericalGravity = false;
  // These four are within the gravity frame.
  Vec3 _knockbackDirection = VEC_ZERO;
  float _yVelocity = 0;
  Vec3 _localDirection = VEC_ZERO;
  Quat _localRotation = NO_ROTATION;
  Vec3 _lastGroundedPosition = VEC_ZERO;
  Color _defaultMaterialColor;

  // Where it stood on the stretch of ground that it last ran along, oldest first, each with how
  // far it had run there. Only the latest place far enough back from the end is kept, or the first
  // of the stretch when it is shorter.
  struct GroundMark {
    Vec3 position;
    float run = 0;
  };
  std::deque<GroundMark> _groundTrail;
  bool _wasGrounded = false;
};

}  // namespace Qel
