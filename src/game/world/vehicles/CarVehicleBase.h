// What both cars have in common: a bear gets in by hitting the car, hops onto its seat, and drives
// with a smoothed stick; the engine, wind and drift sound with the speed, the local driver's view
// widens as the car goes faster, the rider leans into the changes of speed and turns the handle
// with both paws, and on getting out is put beside the car and thrown along with its speed.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "game/world/triggers/PlayerDetectors.h"
#include "game/world/vehicles/VehicleBase.h"

namespace Qel {

class InteractionHelper;
class ParticleSystem;
class Renderer;

class CarVehicleBase : public VehicleBase, public IPlayerAttackDetector {
 public:
  static constexpr float ENGINE_PITCH_DEFAULT = 0.5f;
  static constexpr float PLAYER_EJECT_SPEED_FACTOR = 0.5f;
  static constexpr Color BRAKE_LIGHT_OFF{0.4f, 0, 0, 1};
  static constexpr Color BRAKE_LIGHT_ON{1, 0, 0, 1};
  static constexpr Vec3 PLAYER_EJECT_FORCE{0, 8, -6};  // in the car's frame

  static void Describe(Type<CarVehicleBase>& type);
  void OnStart() override;
  void OnDisable() override;

  VehicleType GetVehicleType() const override { return VehicleType::Car; }
  void HandlePlayerEnterVehicle(PlayerBearController& rider, int seat) override;
  void HandleDrivingPlayerPhysicsUpdate(PlayerBearController& driver) override;
  void HandlePassengerPlayerPhysicsUpdate(PlayerBearController& rider) override;
  void HandlePlayerAnimationUpdate(PlayerBearController& rider, int seat) override;
  void HandlePlayerExitVehicle(PlayerBearController& rider, int seat) override;
  Vec3 GetPlayerEjectForce() const override;

  void OnAttackOverlap(PlayerAttackController& attacker, bool isOverlapping) override;
  void OnAttackHit(PlayerAttackController& attacker) override;
  virtual Vec3 GetCarVelocity() const = 0;

  bool IsBraking() const { return isBraking; }
  bool IsInReverse() const { return isInReverse; }
  float GetCurrentSpeed() const { return currentSpeed; }
  Vec2 GetInput() const { return input; }
  float GetCameraFovOffset() const { return _cameraFovOffset; }
  bool IsHoppingOn() const { return _playerEnterAnimationRoutine.IsRunning(); }

  float acceleration = 7;
  float maxSpeed = 40;
  Curve accelerationCurve = Curve::Linear({{0, 1}, {1, 1}});  // by |speed| / top speed

 protected:
  void OnNetworkStart() override;
  void OnNetworkStop() override;
  void UpdateInput(PlayerBearController& driver);
  void UpdateSounds(const PlayerBearController& rider);
  void SetSpeedParticles(const PlayerBearController* rider, bool play) const;

  bool isBraking = false;    // the stick is held fully against the motion
  bool isInReverse = false;  // rolling back with the stick held back
  float currentSpeed = 0;    // along the motion, signed
  float _lastSpeed = 0;      // at the step before; only the physics car keeps it
  RoutineHandle _playerEnterAnimationRoutine;

  AudioEvent idleSoundLoopStart, idleSoundLoopStop;
  AudioEvent engineSoundLoopStart, engineSoundLoopStop;
  AudioEvent windSoundLoopStart, windSoundLoopStop;
  AudioEvent driftSoundLoopStart, driftSoundLoopStop;
  AudioEvent impactSoundEvent, driftSparklesSoundEvent, driftBoostSoundEvent;
  AudioEvent pauseVehicleSoundEvent, resumeVehicleSoundEvent;
  AudioParam engineVolumeParam, windVolumeParam, enginePitchParam, impactIntensityParam,
      driftPitchParam;
  Curve enginePitchCurve = Curve::Linear({{0, 0.5f}, {1, 1}});  // by smoothed load
  float _enginePitchInterpolation = 0;
  float _engineVolume = 0;
  bool _isEnginePaused = false;  // true once resumed, false once paused: kept as it always was

  Ref<InteractionHelper> interactionHelper;
  Ref<Object> handle;
  Vec3 handleAxis = VEC_UP;
  Ref<Renderer> brakeLights;
  Ref<ParticleSystem> driftBoostParticles;
  Ref<Object> leftHandAnchor, rightHandAnchor;
  bool followHandAnchorRotation = false;
  Vec3 playerRelativePosition = VEC_UP;  // where a rider gets out
  std::string playerDriveAnimation = "player_drive";
  std::string playerDriveReverseAnimation = "player_drive_r";
  std::string playerSecondPassengerAnimation = "player_vehicle_passenger_alt";
  std::string playerOtherPassengerAnimation = "player_vehicle_passenger";
  float playerHopOnAnimationHeight = 0.5f;
  Vec2 input{0, 0};  // smoothed stick: x steers, y drives
  float _playerLeanAngle = 0;
  float _cameraFovOffset = 0;  // 0..1
  Vec3 _handleStartEuler = VEC_ZERO;

 private:
  static constexpr float HOP_ON_DURATION = 0.3f;

  Routine PlayerEnterAnimation(Ref<PlayerBearController> rider, int seat);
  void ShowPrompt(bool show) const;
  void PlaceHands(PlayerBearController& rider) const;
  void MoveHand(Object& hand, const Object& anchor) const;
};

}  // namespace Qel
