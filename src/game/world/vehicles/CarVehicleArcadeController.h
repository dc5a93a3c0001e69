// The arcade kart of the race tracks. It is driven by a character motor, as a bear is: it holds to
// the ground it stands on, walls and loops included, steers along its own line of motion, drifts
// sideways in a long hard turn and shoots off with a boost when the drift ends, speeds up on pads
// and bounces off walls.
#pragma once

#include "engine/motor/MotorController.h"
#include "engine/net/NetStream.h"
#include "engine/physics/Contacts.h"
#include "game/world/vehicles/CarVehicleBase.h"

namespace Qel {

class ArcadeVehicleWheel;
class CharacterMotor;

class CarVehicleArcadeController : public CarVehicleBase,
                                   public IMotorController,
                                   public ITriggerListener,
                                   public INetObservable {
 public:
  static constexpr float SPEED_PAD_BOOST_DURATION = 0.5f;

  static void Describe(Type<CarVehicleArcadeController>& type);
  void OnCreate() override;
  void OnFrame() override;

  void HandlePlayerEnterVehicle(PlayerBearController& rider, int seat) override;
  void HandlePlayerExitVehicle(PlayerBearController& rider, int seat) override;
  Vec3 GetCarVelocity() const override { return _velocity; }
  void StopAllVelocity() override;
  void SetPositionAndRotation(Vec3 position, Quat rotation) override;

  bool IsOnSpeedPad() const;
  bool IsDrifting() const { return _isDrifting; }
  bool IsDriftBoostReady() const { return _isDriftBoostReady; }
  bool IsDriftBoostActive() const { return _isDriftBoostActive; }
  bool AreGravityTiresEnabled() const { return _areGravityTiresEnabled; }
  float DriftAngle() const { return _driftAngle; }
  Vec3 MotionDirection() const { return _velocityForward; }
  float MaxSpeed() const { return maxSpeed; }
  CharacterMotor& Motor() const { return *_motor; }

  /// The driver's client streams where the kart is, and the others catch up when they lag.
  void OnSerializeNetworkView(NetStream& stream, const MessageInfo& info) override;
  /// Someone who comes in, or back, is sent where it is, though it stands still.
  void OnMemberEntered(RoomMember& member) override;

  // The motor's calls
  void UpdateMotorRotation(Quat& rotation, float deltaTime) override;
  void UpdateMotorVelocity(Vec3& velocity, float deltaTime) override;
  void AfterMotorUpdate(float deltaTime) override;
  void OnMotorMovementHit(Collider& collider, Vec3 normal, Vec3 point,
                          HitStabilityReport& report) override;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void StartDriftBoost();
  Routine EndDriftBoost();
  void SetDrifting(bool drifting);
  void SetDriftBoostReady(bool ready);
  void EnableGravityTires(bool enable);
  void UpdateSteering(float deltaTime);

  float maxSteer = 50;  // degrees a second
  float driftSteerFactor = 2;
  float minSteerDriftDuration = 0.25f;
  float maxSteerDriftDuration = 0.5f;
  Curve steeringCurve = Curve::Linear({{0, 1}, {1, 1}});  // by |speed| / top speed
  float maxDriftAngle = 30;                               // degrees
  std::vector<Ref<ArcadeVehicleWheel>> wheels;
  Ref<Object> shadow;
  Ref<Object> wallHitParticles;  // a template, made at each wall hit

  Ref<CharacterMotor> _motor;
  Vec3 _velocity = VEC_ZERO;
  Vec3 _groundNormal = VEC_UP;
  float _driftAngle = 0;
  Vec3 _velocityForward = VEC_FORWARD;
  float _steerDuration = 0;  // signed seconds of hard steering
  float _turnRate = 0;       // degrees a second, this step
  bool _isDrifting = false;
  bool _isDriftBoostReady = false;
  bool _isDriftBoostActive = false;
  float _lastWallHit = -INFINITE;
  float _lastSpeedPadTime = -INFINITE;
  bool _areGravityTiresEnabled = false;
  bool _wasStable = true;
  Vec3 _sentPosition{INFINITE, 0, 0};
  bool _sendsEverything = false;
};

}  // namespace Qel
