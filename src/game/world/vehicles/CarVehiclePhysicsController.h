// The rigid-body car of the open levels. Spring wheels hold it up, push it, steer it and grip the
// ground; a long drift readies a boost that fires as the drift ends; off the ground, it guesses
// where it will land and turns in the air to meet that ground flat; tipped onto its roof, it rights
// itself. An empty car drops its costly collision modes, and once it stands still it costs nothing
// until someone gets in or pushes it.
#pragma once

#include "engine/base/PidQuaternionController.h"
#include "engine/physics/Contacts.h"
#include "engine/world/Layers.h"
#include "game/core/QELUtils.h"
#include "game/world/vehicles/CarVehicleBase.h"

namespace Qel {

class Animator;
class Collider;
class Rigidbody;
class SphereCollider;
class VehicleWheelPhysics;

class CarVehiclePhysicsController : public CarVehicleBase,
                                    public ITriggerListener,
                                    public ICollisionListener {
 public:
  static void Describe(Type<CarVehiclePhysicsController>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnStep() override;

  void HandlePlayerEnterVehicle(PlayerBearController& rider, int seat) override;
  void HandleDrivingPlayerPhysicsUpdate(PlayerBearController& driver) override;
  void HandlePlayerAnimationUpdate(PlayerBearController& rider, int seat) override;
  void HandlePlayerExitVehicle(PlayerBearController& rider, int seat) override;
  Vec3 GetCarVelocity() const override;
  void StopAllVelocity() override;
  void SetPositionAndRotation(Vec3 position, Quat rotation) override;

  void RegisterWheel(VehicleWheelPhysics& wheel);
  bool IsAnyWheelGrounded() const;
  bool IsAnyWheelDrifting() const;
  bool IsRigidbodyInOptimizedMode() const;
  void SetRigidbodyInOptimizedMode(bool optimized);
  /// Parked and still: neither it nor its wheels do anything until it is disturbed.
  bool IsResting() const { return _isResting; }
  /// The drive of one wheel, an acceleration.
  float GetVehicleAcceleration() const;
  float GetSteerInput() const;
  bool CanDrift() const;
  bool IsDriftBoostActive() const { return _isDriftBoostActive; }
  bool IsDriftBoostReady() const { return _isDriftBoostReady; }
  bool IsLandingAidOn() const { return _usePid; }
  float LandingAidGain() const { return _pidController.Kp(); }
  Quat LandingTargetRotation() const { return _landingTargetRotation; }
  void StartDriftBoost();
  void HandleDrift();
  LayerMask GroundedLayers() const { return groundedLayers; }
  float MaxSpeed() const { return maxSpeed; }

  Rigidbody& Body() const { return *_body; }

  static inline const std::string EnterAnimParam = "enter";  // the body's trigger on each rider
  static constexpr float OPTIMIZED_MODE_VELOCITY_SQR_THRESHOLD = 100;
  static constexpr float IMPACT_SOUND_DELAY = 1.5f;  // seconds
  /// The gain of the landing aid for a flight of that many seconds.
  static float LandingGainFor(float flightDuration);

  Ref<Collider> vehicleFrameCollider;  // off while ridden and while tied down on a deck
  Ref<Object> vehiclePhysicsCollider;  // off while tied down on a deck

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void PredictLanding();
  void GuardAgainstTunnelling();
  void RightIfOverturned();
  void UpdateResting();
  void WakeFromRest();
  void SetBrakeLights(bool on) const;
  void EnableDriftParticles(bool on) const;
  Routine EndDriftBoost();

  Ref<Object> centerOfMass;
  LayerMask groundedLayers = LayerMask::Of({0});
  float minSpeedFactorForDrift = 0.2f;
  float desiredAcceleration = 0;  // scene data that the car does not read
  Ref<Animator> carAnimator;
  Ref<Object> headLights;

  Ref<Rigidbody> _body;
  Ref<SphereCollider> _enterTrigger;
  bool _isGrounded = false;
  bool _wasGroundedLastTick = false;
  float _desiredTireAcceleration = 0;
  std::vector<Ref<VehicleWheelPhysics>> _wheels;
  float _lastGroundedTime = 0;
  Vec3 _lastPosition = VEC_ZERO;
  float _driftStartAngle = 0;
  bool _isDriftBoostReady = false;
  float _driftDuration = 0;
  bool _isDriftBoostActive = false;
  PidQuaternionController _pidController{4, 0, 0.05f};
  QELUtils::TrajectoryResult _predictedLanding;
  Quat _landingTargetRotation = NO_ROTATION;
  bool _usePid = false;
  float _lastImpact = -INFINITE;
  RoutineHandle _boostRoutine;
  bool _isResting = false;
  bool _hasSlept = false;
  float _stillSince = 0;
};

}  // namespace Qel
