/*
 * Drives an arcade kart through the callbacks of a character motor. The rotation step turns the
 * line of motion and derives the drift from how long the player has steered to one side; the
 * velocity step changes the speed along that line, so the body can point up to maxDriftAngle away
 * from where the kart goes. A drift held to its limit readies a boost, which starts when the drift
 * ends or the kart leaves the ground. Wall hits change speed and line, and the network stream
 * carries both along with the pose.
 */
#include "game/world/vehicles/CarVehicleArcadeController.h"

#include "engine/base/Lists.h"
#include "engine/motor/CharacterMotor.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "engine/world/World.h"
#include "game/camera/CameraManager.h"
#include "game/levels/arcade/RaceController.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/ZavoriAnimController.h"
#include "game/world/vehicles/ArcadeVehicleWheel.h"

namespace Qel {
namespace {

constexpr float DRIFT_MIN_SPEED = 15;
constexpr float DRIFTING_ANGLE = 5;  // degrees
constexpr float GRAVITY_TIRES_ANGLE = 80;
constexpr float AIR_GRAVITY = 25;
constexpr float BOOST_FACTOR = 1.25f, BOOSTED_TOP = 1.5f, BOOST_DURATION = 1;
constexpr float WALL_HIT_DELAY = 0.5f, WALL_HIT_MIN_SPEED = 5, WALL_MIN_ANGLE = 45;
constexpr float HEAD_ON_ANGLE = 50, BOUNCE_SPEED = 20;
constexpr float SPIN = 50;  // degrees of wheel turn for each unit of speed
constexpr float TIPPED_EXIT_ANGLE = 45, TIPPED_UNGROUND = 0.5f;
constexpr float SEND_SQR_DISTANCE = 0.01f;  // moved less than this, it sends nothing
constexpr float CATCH_UP_SQR_DISTANCE = 0.5f, CATCH_UP_ANGLE = 5;

float EaseInOutCubic(float e) {
  // Slow at both ends: 0.25 gives 0.0625, 0.5 gives 0.5 and 0.75 gives 1 - 0.125 / 2 = 0.9375.
  return e < 0.5f ? 4 * e * e * e : 1 - std::pow(2 - 2 * e, 3.0f) / 2;
}

}  // namespace

void CarVehicleArcadeController::Describe(Type<CarVehicleArcadeController>& type) {
  using Self = CarVehicleArcadeController;
  type.Extends<CarVehicleBase>()
      .Field("maxSteer", &Self::maxSteer)
      .Field("driftSteerFactor", &Self::driftSteerFactor)
      .Field("minSteerDriftDuration", &Self::minSteerDriftDuration)
      .Field("maxSteerDriftDuration", &Self::maxSteerDriftDuration)
      .Field("steeringCurve", &Self::steeringCurve)
      .Field("maxDriftAngle", &Self::maxDriftAngle)
      .Field("wheels", &Self::wheels)
      .Field("shadow", &Self::shadow)
      .Field("wallHitParticles", &Self::wallHitParticles);
}

void CarVehicleArcadeController::OnCreate() {
  _motor = &Require<CharacterMotor>();
  _motor->SetController(this);
  _velocityForward = GetObject().Forward();
  _isDrifting = _isDriftBoostReady = true;  // so that both are switched off, effects and all
  SetDrifting(false);
  SetDriftBoostReady(false);
}

bool CarVehicleArcadeController::IsOnSpeedPad() const {
  return Time::Now() - _lastSpeedPadTime < SPEED_PAD_BOOST_DURATION;
}

void CarVehicleArcadeController::StopAllVelocity() {
  currentSpeed = 0;
  _velocity = VEC_ZERO;
}

/// Its line of motion is the new heading.
void CarVehicleArcadeController::SetPositionAndRotation(Vec3 position, Quat rotation) {
  _motor->SetPositionAndRotation(position, rotation);
  _velocityForward = rotation * VEC_FORWARD;
}

// Riders

void CarVehicleArcadeController::HandlePlayerEnterVehicle(PlayerBearController& rider, int seat) {
  CarVehicleBase::HandlePlayerEnterVehicle(rider, seat);
  if (rider.zavoriAnimController) rider.zavoriAnimController->HideZavori(true);
}

void CarVehicleArcadeController::HandlePlayerExitVehicle(PlayerBearController& rider, int seat) {
  CarVehicleBase::HandlePlayerExitVehicle(rider, seat);
  if (rider.zavoriAnimController) rider.zavoriAnimController->HideZavori(false);
  SetDriftBoostReady(false);
  SetDrifting(false);
  // A kart left on a steep slope or wall is released from the ground, so that it does not stay
  // stuck there without a driver.
  if (Angle(_motor->Up(), VEC_UP) > TIPPED_EXIT_ANGLE) _motor->ForceUnground(TIPPED_UNGROUND);
}

// Steering, each step

void CarVehicleArcadeController::UpdateSteering(float dt) {
  if (!TryGetDrivingPlayer()) {
    _turnRate = 0;
    return;
  }
  // Rolling backward flips the sign, so the same input turns the heading the other way.
  const float steer = currentSpeed < 0 ? -input.x : input.x;
  if (std::abs(steer) > 0.5f && currentSpeed > DRIFT_MIN_SPEED) {
    const float side = Sign(steer);
    // A steer of 0.8 against a negative duration gives 0.8 - 1 = -0.2, within 0.5, so the side has
    // changed; with a positive duration it gives 1.8.
    if (std::abs(steer + Sign(_steerDuration)) < 0.5f) {  // against the way it drifts
      // The old side is unwound four times as fast as a drift builds. Near zero it jumps to the
      // minimum on the new side, for example from -0.3 to 0.4 with a minimum of 0.4, skipping the
      // stretch that gives no drift.
      _steerDuration += 4 * side * dt;
      if (std::abs(_steerDuration) < minSteerDriftDuration)
        _steerDuration = side * minSteerDriftDuration;
    } else {
      _steerDuration += side * dt;
    }
  } else {
    // Little steering or too little speed lets the drift fade at twice the rate it builds.
    _steerDuration -= Sign(_steerDuration) * 2 * dt;
  }
  _steerDuration = Clamp(_steerDuration, -maxSteerDriftDuration, maxSteerDriftDuration);

  // Up to minSteerDriftDuration there is no drift; from there to the maximum the share goes from 0
  // to 1. With limits of 0.5 and 2.5, a duration of 1.5 gives 0.5, and so half of maxDriftAngle.
  const float share = EaseInOutCubic(Clamp01((std::abs(_steerDuration) - minSteerDriftDuration) /
                                             (maxSteerDriftDuration - minSteerDriftDuration)));
  _driftAngle = maxDriftAngle * share * Sign(_steerDuration);
  SetDrifting(std::abs(_driftAngle) > DRIFTING_ANGLE);
  // The boost fires once the drift has eased off while the kart is still fast. If it is too slow
  // by then, UpdateMotorVelocity takes the charge away.
  if (_isDriftBoostReady && !_isDrifting && currentSpeed > DRIFT_MIN_SPEED) {
    StartDriftBoost();
  } else if (!_isDriftBoostReady && _isDrifting &&
             std::abs(_steerDuration) >= maxSteerDriftDuration - 1e-5f) {
    SetDriftBoostReady(true);
  }
  // A full drift multiplies the turn rate by driftSteerFactor and no drift by 1; a factor of 2 at
  // a share of 0.5 gives 1.5.
  _turnRate = steer * steeringCurve.Evaluate(std::abs(currentSpeed) / maxSpeed) * maxSteer *
              (1 + share * (driftSteerFactor - 1));
}

void CarVehicleArcadeController::UpdateMotorRotation(Quat& rotation, float dt) {
  const GroundingReport& ground = _motor->Grounding();
  if (!ground.isStableOnGround) {
    // In the air the kart levels out. With a driver it keeps its present heading; without one it
    // swings toward its line of motion.
    const Vec3 target =
        TryGetDrivingPlayer() ? Horizontal(rotation * VEC_FORWARD) : _velocityForward;
    rotation = Lerp(rotation, LookRotation(target, VEC_UP), 2 * dt);
    EnableGravityTires(false);
    _wasStable = false;
    return;
  }
  // The body may have turned in the air, so the line of motion takes over its direction on
  // landing. Otherwise the kart would snap back to the heading it had at take-off.
  if (!_wasStable) _velocityForward = rotation * VEC_FORWARD;  // landed
  _wasStable = true;
  _groundNormal = ground.normal;

  UpdateSteering(dt);
  // The kart tilts only part of the way to the ground's normal in a step, 16 percent at 0.02
  // seconds, which rounds off the edges between slopes.
  const Vec3 up = Lerp(rotation * VEC_UP, _groundNormal, Clamp01(8 * dt));
  const Vec3 turned =
      (LookRotation(_velocityForward, up) * AngleAxis(_turnRate * dt, VEC_UP)) * VEC_FORWARD;
  const Vec3 along = ProjectOnPlane(turned, up);
  _velocityForward = SqrLength(along) < 1e-10f ? VEC_ZERO : Normalized(along);
  // The drift turns only the body; _velocityForward stays free of it, so the kart slides at an
  // angle.
  rotation = LookRotation(_velocityForward, up) * Euler(0, _driftAngle, 0);
  EnableGravityTires(Angle(up, VEC_UP) > GRAVITY_TIRES_ANGLE);
}

// Speed, each step

void CarVehicleArcadeController::UpdateMotorVelocity(Vec3& velocity, float dt) {
  PlayerBearController* driver = TryGetDrivingPlayer();
  if (_motor->Grounding().isStableOnGround) {
    const float drag = currentSpeed * (std::abs(input.y) > 0.5f ? 5 : 20) * dt;
    // With a maxSpeed of 40 the limit is 10 in reverse and 60 under a boost or on a speed pad.
    float top = maxSpeed * (isInReverse ? 0.25f : 1.0f);
    if (driver) {
      const bool isBoosted = _isDriftBoostActive || IsOnSpeedPad();
      if (isBoosted) top *= BOOSTED_TOP;
      SetSpeedParticles(driver, isBoosted);
      float acc = acceleration * (isInReverse && !isBraking ? 0.5f : 1.0f);
      if (isBraking) acc *= 2;
      // Full steer costs a fifth of the throttle. The curve is read against the current limit, so
      // a boost also changes how hard the kart pulls.
      currentSpeed += (acc * accelerationCurve.Evaluate(std::abs(currentSpeed) / top) * input.y *
                           (1 - 0.2f * std::abs(input.x)) -
                       drag) *
                      dt;
      if (currentSpeed < DRIFT_MIN_SPEED) SetDriftBoostReady(false);
    } else {
      currentSpeed -= 20 * drag * dt;
    }
    currentSpeed = Clamp(currentSpeed, -top, top);
    // Rebuilt from line and speed, so the fall gathered in the air is dropped on landing.
    _velocity = _velocityForward * currentSpeed;
  } else {
    // Gravity acts on _velocity alone. currentSpeed is kept for the landing, and a boost started
    // in the air raises only that.
    _velocity += VEC_DOWN * AIR_GRAVITY * dt;
    if (_isDriftBoostReady) StartDriftBoost();
    SetDrifting(false);
  }
  velocity = _velocity;
}

void CarVehicleArcadeController::AfterMotorUpdate(float) {
  if (shadow) shadow->SetActive(_motor->Grounding().isStableOnGround);
}

// Drifts and boosts

void CarVehicleArcadeController::StartDriftBoost() {
  // A boost that is still running blocks the next one but leaves its charge in place.
  if (!_isDriftBoostReady || _isDriftBoostActive) return;
  SetDriftBoostReady(false);
  _isDriftBoostActive = true;
  if (driftBoostParticles) driftBoostParticles->Play();
  Audio::Post(driftBoostSoundEvent, GetObject());
  // A speed of 20 becomes 25 at once; the limit raised by _isDriftBoostActive makes room for it
  // above maxSpeed.
  currentSpeed *= BOOST_FACTOR;
  StartRoutine(EndDriftBoost());
}

Routine CarVehicleArcadeController::EndDriftBoost() {
  co_await Seconds(BOOST_DURATION);
  _isDriftBoostActive = false;
  if (driftBoostParticles) driftBoostParticles->Stop();
  // If a speed pad still acts, the next grounded step with a driver switches them on again.
  SetSpeedParticles(TryGetDrivingPlayer(), false);
}

void CarVehicleArcadeController::SetDrifting(bool drifting) {
  // Called in every step, so only a change may reach the trails and the sound loop.
  if (_isDrifting == drifting) return;
  _isDrifting = drifting;
  for (ArcadeVehicleWheel* wheel : Living(wheels)) wheel->EnableDriftTrail(drifting);
  Audio::Post(drifting ? driftSoundLoopStart : driftSoundLoopStop, GetObject());
}

void CarVehicleArcadeController::SetDriftBoostReady(bool ready) {
  if (_isDriftBoostReady == ready) return;
  _isDriftBoostReady = ready;
  for (ArcadeVehicleWheel* wheel : Living(wheels)) wheel->EnableDriftSparks(ready);
  if (ready) Audio::Post(driftSparklesSoundEvent, GetObject());
}

void CarVehicleArcadeController::EnableGravityTires(bool enable) {
  if (_areGravityTiresEnabled == enable) return;
  _areGravityTiresEnabled = enable;
  for (ArcadeVehicleWheel* wheel : Living(wheels)) wheel->EnableGravityTires(enable);
}

// Walls, pads and waypoints

void CarVehicleArcadeController::OnMotorMovementHit(Collider&, Vec3 normal, Vec3 point,
                                                    HitStabilityReport&) {
  // A kart pressed against a wall can hit it step after step; the delay keeps it from being slowed
  // and sounded each time.
  if (Time::Now() - _lastWallHit < WALL_HIT_DELAY || std::abs(currentSpeed) < WALL_HIT_MIN_SPEED)
    return;
  // The normal is taken into the kart's own frame, so that while it drives up a wall the surface
  // under its wheels still counts as floor.
  if (Angle(Inverse(_motor->Rotation()) * normal, VEC_UP) <= WALL_MIN_ANGLE) return;
  const Vec3 forward = _velocityForward;
  const Vec3 along = forward - Project(forward, normal);
  const bool isDegenerate = SqrLength(forward) < 1e-15f || SqrLength(along) < 1e-15f;
  const float angle = isDegenerate ? 0 : Angle(forward, along);
  // The angle lies between the line of motion and the wall's surface. At 60 the speed is reversed
  // and held to 20; at 25 the kart keeps 1 - 0.75 * 25 / 50 = 0.625 of it.
  if (angle >= HEAD_ON_ANGLE) {
    currentSpeed = Clamp(-currentSpeed, -BOUNCE_SPEED, BOUNCE_SPEED);
  } else {
    currentSpeed *= 1 - 0.75f * angle / HEAD_ON_ANGLE;
    // Halfway between sliding along the wall and bouncing off it.
    _velocityForward = (along + Reflect(forward, normal)) / 2.0f;
  }
  Object& kart = GetObject();
  Audio::SetParam(impactIntensityParam, 0.2f + 0.8f * angle / 90, kart);
  Audio::Post(impactSoundEvent, kart);
  if (wallHitParticles) Instantiate(*wallHitParticles, point, NO_ROTATION);
  _lastWallHit = Time::Now();
}

void CarVehicleArcadeController::OnTriggerEnter(Collider& other) {
  if (!other.GetObject().HasTag("Waypoint")) return;
  if (auto* race = other.GetObject().Root().Get<RaceController>()) race->WaypointTriggered();
}

void CarVehicleArcadeController::OnTriggerStay(Collider& other) {
  // Renewed for as long as the kart touches the pad, so the boost outlasts the contact by
  // SPEED_PAD_BOOST_DURATION.
  if (other.GetObject().HasTag("SpeedBoost")) _lastSpeedPadTime = Time::Now();
}

// The room

void CarVehicleArcadeController::OnMemberEntered(RoomMember&) { _sendsEverything = true; }

void CarVehicleArcadeController::OnSerializeNetworkView(NetStream& stream, const MessageInfo&) {
  if (stream.IsWriting()) {
    const Vec3 position = _motor->Position();
    // A parked kart sends nothing, except once after someone enters the room, who has yet to learn
    // where it stands. The exchange comes first so that the flag is cleared even if the kart has
    // moved.
    if (!std::exchange(_sendsEverything, false) &&
        SqrDistance(position, _sentPosition) < SEND_SQR_DISTANCE)
      return;
    _sentPosition = position;
    stream.Write(position);
    stream.Write(_motor->Rotation());
    stream.Write(currentSpeed);
    stream.Write(_velocityForward);
    return;
  }
  // The values must be read in the order in which they were written.
  const Vec3 position = stream.Read<Vec3>();
  const Quat rotation = stream.Read<Quat>();
  const float speed = stream.Read<float>();
  const Vec3 forward = stream.Read<Vec3>();
  // Small differences are left to the local simulation. Only beyond about 0.71 units, whose square
  // is 0.5, or 5 degrees does the kart jump to the received state, speed and line included.
  if (SqrDistance(position, _motor->Position()) > CATCH_UP_SQR_DISTANCE ||
      Angle(rotation, _motor->Rotation()) > CATCH_UP_ANGLE) {
    _motor->SetPositionAndRotation(position, rotation);
    currentSpeed = speed;
    _velocityForward = forward;
  }
}

void CarVehicleArcadeController::OnFrame() {
  // Braking locks the wheels. Otherwise a speed of 10 over 0.02 seconds turns them by 10 * 50 *
  // 0.02 = 10 degrees.
  const float spin = isBraking ? 0 : currentSpeed * SPIN * Time::Delta();
  for (ArcadeVehicleWheel* wheel : Living(wheels)) wheel->UpdateWheelRotation(spin, input.x);
}

}  // namespace Qel
