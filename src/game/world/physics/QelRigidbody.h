// The game's side of a loose body: a bear kicks it by attacking it, it sounds when it hits things,
// it floats and slows in water, and it can pop into view.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/physics/Contacts.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {

class Collider;
class Renderer;
class Rigidbody;
class WaterController;

class QelRigidbody : public QelBehaviour,
                     public IPlayerAttackDetector,
                     public ITriggerListener,
                     public ICollisionListener {
 public:
  static void Describe(Type<QelRigidbody>& type);
  void OnCreate() override;
  void OnStep() override;
  void OnDestroy() override;

  /// As a change of velocity, whatever the mass.
  void AddForce(Vec3 force);
  void StopVelocity();
  Vec3 GetVelocity() const;
  void SetVelocity(Vec3 velocity);
  /// Lets the local player pass through it, or not; others are not affected.
  void EnablePlayerCollision(bool enable);
  /// Hides the model for the delay, then pops it in with the effect. The local player passes
  /// through the body for the first second.
  void PlaySpawnFX(float fxDelay);
  void PlaySpawnFXOnly();
  bool IsInWater() const { return _currentWaterController; }
  /// Counts down as leaving a water volume does.
  void HandleColliderExitWaterController();
  Rigidbody& Body() const { return *linkedRigidbody; }

  void OnAttackOverlap(PlayerAttackController& attackOrigin, bool overlap) override;
  void OnAttackHit(PlayerAttackController& attackOrigin) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

  bool canBeKickedByPlayer = true;
  int kickForce = 100;
  /// A networked body detaches it.
  Ref<Renderer> rigidbodyRenderer;

 private:
  void SetWaterController(WaterController* water);
  void PostKickSound(float intensity);
  void ShowSpawn();

  Ref<Rigidbody> linkedRigidbody;
  Ref<Collider> mainCollider;
  Ref<Object> centerOfMassOverride;
  Ref<Object> spawnFx;
  bool floatInWater = false;
  float waterLinearDrag = 3;
  float waterAngularDrag = 3;
  float floatForce = 3;  // per unit of depth
  std::vector<Ref<Object>> floatPoints;
  float maxImpactSqrMagnitude = 500;  // the squared speed of the loudest knock
  AudioEvent shootSoundEvent;
  AudioParam footballShootParam;

  int _submergedColliderCount = 0;
  Ref<WaterController> _currentWaterController;
  float _baseLinearDrag = 0;
  float _baseAngularDrag = 0;
};

}  // namespace Qel
