/*
 * Moves a car as a rigid body on registered wheels. OnStep measures speed and ground contact, adds
 * the extra downward pull and lets a parked car rest; the driver's step turns the smoothed stick
 * into a desired acceleration, which GetVehicleAcceleration shares out among the wheels. Leaving
 * the ground triggers one landing prediction, whose target rotation steers the body until it
 * touches down. A drift that turns far enough earns a boost, fired when the drift ends. Code that
 * moves the car from outside must go through SetPositionAndRotation, since the wall check compares
 * against the remembered position.
 */
#include "game/world/vehicles/CarVehiclePhysicsController.h"

#include "engine/animation/Animator.h"
#include "engine/base/Lists.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/world/vehicles/VehicleWheelPhysics.h"

namespace Qel {
namespace {

// About 115 degrees a second, applied to the body as its limit in OnStart.
constexpr float MAX_SPIN = 2;  // radians a second
// Accelerations added on top of the body's ordinary gravity.
constexpr float GROUNDED_PULL = 5, AIRBORNE_PULL = 20;
constexpr float LANDING_GRAVITY = 20, LANDING_MAX_FLIGHT = 6;
constexpr int LANDING_STEPS = 60;
constexpr float LANDING_AID_MIN_FLIGHT = 0.25f;
constexpr float DRIFT_TURN_FOR_BOOST = 45;  // degrees
constexpr float BOOST_DURATION = 1;
constexpr float DRIVE_POSE_DELAY = 1, DRIVE_POSE_FADE = 0.4f;
constexpr float SWIM_DEPTH = 1;
constexpr float SPEED_PAD_PUSH = 10;
constexpr float IMPACT_MIN_SPEED = 5, IMPACT_MIN_ANGLE = 40;
// Resting: a parked car that has stood this still for this long rests, and wakes when something
// moves it.
constexpr float REST_SQR_SPEED = 0.01f, REST_SQR_SPIN = 0.01f, REST_DELAY = 0.5f;
// A squared speed, as the two resting limits are: 0.01 means 0.1 units a second.
constexpr float WAKE_SQR_SPEED = 0.01f;

}  // namespace

void CarVehiclePhysicsController::Describe(Type<CarVehiclePhysicsController>& type) {
  using Self = CarVehiclePhysicsController;
  // The frame collider is used without a null check whenever a rider gets in or out, so it has to
  // be set. The animator, the head lights and the centre of mass may be left empty, and their uses
  // check for that.
  type.Extends<CarVehicleBase>()
      .Field("centerOfMass", &Self::centerOfMass)
      .Field("groundedLayers", &Self::groundedLayers)
      .Field("vehicleFrameCollider", &Self::vehicleFrameCollider, Required)
      .Field("vehiclePhysicsCollider", &Self::vehiclePhysicsCollider, Required)
      .Field("minSpeedFactorForDrift", &Self::minSpeedFactorForDrift)
      .Field("desiredAcceleration", &Self::desiredAcceleration)
      .Field("carAnimator", &Self::carAnimator)
      .Field("headLights", &Self::headLights);
}

void CarVehiclePhysicsController::OnCreate() {
  _body = &Require<Rigidbody>();
  _enterTrigger = Get<SphereCollider>();
}

void CarVehiclePhysicsController::OnStart() {
  CarVehicleBase::OnStart();
  _body->maxAngularVelocity = MAX_SPIN;
  // A car starts out parked, so it begins in the cheap mode and leaves it when someone gets in.
  SetRigidbodyInOptimizedMode(true);
  if (centerOfMass) _body->SetCenterOfMass(centerOfMass->LocalPosition());
  if (headLights) headLights->SetActive(false);
  SetBrakeLights(false);
  _lastPosition = _body->Position();
  _stillSince = Time::Now();
}

void CarVehiclePhysicsController::RegisterWheel(VehicleWheelPhysics& wheel) {
  // A wheel listed twice would be counted twice and shrink the share of acceleration that each
  // wheel gets.
  if (!Contains(_wheels, &wheel)) _wheels.emplace_back(&wheel);
}

bool CarVehiclePhysicsController::IsAnyWheelGrounded() const {
  // With no wheels registered this is false, and the car is treated as airborne.
  return std::ranges::any_of(Living(_wheels), [](const auto* w) { return w->IsGrounded(); });
}

bool CarVehiclePhysicsController::IsAnyWheelDrifting() const {
  return std::ranges::any_of(Living(_wheels), [](const auto* w) { return w->IsDrifting(); });
}

bool CarVehiclePhysicsController::IsRigidbodyInOptimizedMode() const { return !_body->continuous; }

// Sets both flags together, because IsRigidbodyInOptimizedMode reads only the continuous one to
// tell the mode.
void CarVehiclePhysicsController::SetRigidbodyInOptimizedMode(bool optimized) {
  _body->interpolate = !optimized;
  _body->continuous = !optimized;
}

float CarVehiclePhysicsController::GetSteerInput() const {
  // The smoothed stick keeps its last value when the driver leaves, so an empty seat has to answer
  // zero itself.
  return TryGetDrivingPlayer() ? input.x : 0;
}

bool CarVehiclePhysicsController::CanDrift() const {
  return currentSpeed > maxSpeed * minSpeedFactorForDrift && !isInReverse && !_isDriftBoostActive;
}

float CarVehiclePhysicsController::GetVehicleAcceleration() const {
  if (!TryGetDrivingPlayer()) return 0;
  // At least 1, so that a car without wheels does not divide by zero.
  const float wheels = static_cast<float>(std::max<size_t>(Count(Living(_wheels)), 1));
  const float boost = _isDriftBoostActive ? acceleration * 0.2f : 0;
  // Coasting loses fifty times as much as driving: at speed 20 and a step of 0.02 s, 2 against
  // 0.04. With full stick, a desired 7 and four wheels, each wheel gets 1.75 - 0.04 = 1.71, and a
  // boost adds 1.4 to that. Only the stick's part is divided among the wheels.
  const float rollingLoss = currentSpeed * Time::STEP * (std::abs(input.y) < 0.1f ? 5 : 0.1f);
  return input.y * _desiredTireAcceleration / wheels + boost - rollingLoss;
}

Vec3 CarVehiclePhysicsController::GetCarVelocity() const { return _body->Velocity(); }

void CarVehiclePhysicsController::StopAllVelocity() {
  _body->SetVelocity(VEC_ZERO);
  _body->SetAngularVelocity(VEC_ZERO);
  // Measured again only in the next OnStep; until then readers would still see the old speed.
  currentSpeed = 0;
}

void CarVehiclePhysicsController::SetPositionAndRotation(Vec3 position, Quat rotation) {
  GetObject().SetPose(position, rotation);
  // Without this the next wall check would draw its line across the whole jump and could throw the
  // car back.
  _lastPosition = position;
}

// Every step, on every client

void CarVehiclePhysicsController::OnStep() {
  if (_body->IsKinematic()) return;  // tied down on a deck
  UpdateResting();
  if (_isResting) return;
  const bool hasDriver = TryGetDrivingPlayer();
  // The old speed and the old ground contact are saved before they are overwritten: the rider's
  // lean needs the difference in speed, and the landing aid needs the step on which the wheels
  // leave the ground.
  _lastSpeed = currentSpeed;
  currentSpeed = Dot(_body->Velocity(), GetObject().Forward());
  _wasGroundedLastTick = _isGrounded;
  _isGrounded = IsAnyWheelGrounded();

  _body->AddForce(VEC_DOWN * (_isGrounded ? GROUNDED_PULL : AIRBORNE_PULL),
                  ForceMode::Acceleration);
  if (_isGrounded) {
    _lastGroundedTime = Time::Now();
    // Slows an empty car in proportion to its speed: at 10 units a second it loses speed at 10
    // units a second squared, and after a second a little over a third is left.
    if (!hasDriver) _body->AddForce(-_body->Velocity(), ForceMode::Acceleration);
  }
  RightIfOverturned();
  // An abandoned car may still be rolling fast, so it goes back to the cheap mode only once it has
  // slowed down.
  if (!hasDriver && !IsRigidbodyInOptimizedMode() &&
      SqrLength(_body->Velocity()) < OPTIMIZED_MODE_VELOCITY_SQR_THRESHOLD)
    SetRigidbodyInOptimizedMode(true);
}

/// A parked car that has stood still on its wheels for a while stops holding itself up and lets
/// the physics put it to sleep where it stands, weightless, so that neither it nor its wheels cost
/// anything. Whatever moves it, a rider or a push, wakes it.
void CarVehiclePhysicsController::UpdateResting() {
  const float now = Time::Now();
  if (_isResting) {
    // A rider wakes it on getting in, so a sleeping car needs no look at the seats.
    if (_body->IsSleeping()) {
      // Remembers that the physics has put the car to sleep. From then on, finding the body awake
      // means that something disturbed it, and that alone is enough to wake the car.
      _hasSlept = true;
      return;
    }
    if (_hasSlept || IsAnyPlayerInVehicle() || SqrLength(_body->Velocity()) > WAKE_SQR_SPEED)
      return WakeFromRest();
    // Until it first falls asleep, drift below the wake speed is wiped out here, so that tiny
    // motions cannot keep it awake.
    _body->SetVelocity(VEC_ZERO);
    _body->SetAngularVelocity(VEC_ZERO);
    return;
  }
  const bool isStill = SqrLength(_body->Velocity()) < REST_SQR_SPEED &&
                       SqrLength(_body->AngularVelocity()) < REST_SQR_SPIN;
  // A rider, lost ground or motion restarts the clock, so the stillness must be unbroken. The
  // ground contact is the one measured in the previous step, as this runs before OnStep looks
  // again.
  if (IsAnyPlayerInVehicle() || !_isGrounded || !isStill) {
    _stillSince = now;
  } else if (now - _stillSince > REST_DELAY) {
    _isResting = true;
    _hasSlept = false;
    _body->useGravity = false;
    _body->SetVelocity(VEC_ZERO);
    _body->SetAngularVelocity(VEC_ZERO);
  }
}

void CarVehiclePhysicsController::WakeFromRest() {
  _isResting = false;
  _body->useGravity = true;
  _body->WakeUp();
  // Starts a new full delay, so a car that has just been woken cannot rest again at once.
  _stillSince = Time::Now();
}

void CarVehiclePhysicsController::RightIfOverturned() {
  const Object& car = GetObject();
  if (!Physics::Raycast(car.Position() + car.Up() * 0.5f, car.Up(), 1, groundedLayers)) return;
  // Keeps the heading and drops pitch and roll, which sets the car level.
  _body->SetRotation(Euler(0, EulerAngles(_body->Rotation()).y, 0));
  _body->SetAngularVelocity(VEC_ZERO);
  if (PlayerBearController* driver = TryGetDrivingPlayer()) driver->SetVehicle(nullptr, -1);
}

// The driver's step

void CarVehiclePhysicsController::HandleDrivingPlayerPhysicsUpdate(PlayerBearController& driver) {
  // Comes first because the braking and reverse flags it sets choose the limits below.
  UpdateInput(driver);
  if (_isGrounded) {
    // With the defaults, reverse drives at 3.5 up to a speed of 10, while braking asks for 28,
    // four times the normal 7.
    const float acc = acceleration * (isInReverse && !isBraking ? 0.5f : 1.0f);
    const float top = maxSpeed * (isInReverse ? 0.25f : 1.0f);
    // Braking is let through above the top speed as well, or a car going too fast could not be
    // slowed.
    if (std::abs(currentSpeed) < top || isBraking)
      _desiredTireAcceleration =
          accelerationCurve.Evaluate(std::abs(currentSpeed) / top) * (isBraking ? 4 * acc : acc);
    SetBrakeLights(isBraking);
    // Cleared on the ground because PredictLanding leaves the flag alone on short hops, which
    // would otherwise steer towards the previous flight's target.
    _usePid = false;
  } else {
    // Runs only on the step that leaves the ground; the target then holds for the whole flight.
    if (_wasGroundedLastTick) PredictLanding();
    if (_usePid)
      _body->AddTorque(
          _pidController.ComputeRequiredAngularAcceleration(
              _body->Rotation(), _landingTargetRotation, _body->AngularVelocity(), Time::STEP),
          ForceMode::Acceleration);
  }
  HandleDrift();
  GuardAgainstTunnelling();
}

float CarVehiclePhysicsController::LandingGainFor(float flightDuration) {
  // A flight of 1 s gives 10.5 - 2.162 = 8.338, and from just over 3 s on the gain stays at 4.
  return Clamp(10.5f - 2.162f * flightDuration, 4.0f, 10.0f);
}

/// Short hops turn hard to land flat, long flights gently.
void CarVehiclePhysicsController::PredictLanding() {
  _predictedLanding =
      QELUtils::CalculateTrajectory(_body->Position(), _body->Velocity(), LANDING_GRAVITY,
                                    LANDING_MAX_FLIGHT, LANDING_STEPS, groundedLayers);
  if (_predictedLanding.flightDuration <= LANDING_AID_MIN_FLIGHT) return;
  const Vec3 normal = _predictedLanding.impactNormal;
  const Vec3 forward = GetObject().Forward();
  // Removes the part of the heading that points into the ground: forward (0, -0.6, 0.8) over a
  // normal of (0, 1, 0) becomes (0, 0, 0.8). A zero normal keeps the heading and takes the world's
  // up.
  const Vec3 flat = SqrLength(normal) > 0 ? forward - Project(forward, normal) : forward;
  _landingTargetRotation = LookRotation(flat, SqrLength(normal) > 0 ? normal : VEC_UP);
  _pidController.SetKp(LandingGainFor(_predictedLanding.flightDuration));
  _usePid = true;
}

/// Puts it back when the step carried it through a wall.
void CarVehiclePhysicsController::GuardAgainstTunnelling() {
  const Vec3 up = GetObject().Up();
  const Vec3 position = _body->Position();
  // Both ends are raised one unit along the car's up, so that the line runs above the ground the
  // car drives on.
  if (Physics::Linecast(_lastPosition + up, position + up, groundedLayers)) {
    // Goes back past the last position by as much as the step had advanced: from 10 to 12 ends at
    // 8, clear of the wall.
    _body->SetPosition(_lastPosition + (_lastPosition - position));
    StopAllVelocity();
  }
  _lastPosition = _body->Position();
}

// Drifting

void CarVehiclePhysicsController::HandleDrift() {
  Object& car = GetObject();
  if (IsAnyWheelDrifting() && TryGetDrivingPlayer()) {
    Audio::SetParam(driftPitchParam, 0.8f + 0.4f * Clamp01(currentSpeed / maxSpeed), car);
    const float yaw = EulerAngles(_body->Rotation()).y;
    // A duration of zero marks the first step of a drift, when the loop starts and the heading to
    // measure from is stored.
    if (_driftDuration <= FLOAT_EPSILON) {
      Audio::Post(driftSoundLoopStart, car);
      _driftStartAngle = yaw;
    }
    if (!_isDriftBoostReady) {
      // Brings the difference into -180 to 180, so crossing north does no harm: from 350 to 40 the
      // raw -310 becomes 50, past the 45 needed.
      const float turned = std::remainder(yaw - _driftStartAngle, 360.0f);
      if (std::abs(turned) > DRIFT_TURN_FOR_BOOST) {
        _isDriftBoostReady = true;
        Audio::Post(driftSparklesSoundEvent, car);
        EnableDriftParticles(true);
      }
    }
    _driftDuration += Time::STEP;
  } else if (_driftDuration > 0) {
    if (_isDriftBoostReady) {
      Audio::Post(driftBoostSoundEvent, car);
      StartDriftBoost();
    }
    EnableDriftParticles(false);
    Audio::Post(driftSoundLoopStop, car);
    _driftDuration = 0;
  }
}

void CarVehiclePhysicsController::EnableDriftParticles(bool on) const {
  for (VehicleWheelPhysics* wheel : Living(_wheels)) wheel->EnableDriftParticles(on);
}

void CarVehiclePhysicsController::StartDriftBoost() {
  if (_isDriftBoostActive) return;
  _isDriftBoostActive = true;
  if (driftBoostParticles) driftBoostParticles->Play();
  // A push of one step, divided by the step's length so that the gain in speed is a fifth of the
  // top speed, 8 by default, whatever the step is.
  _body->AddForce(GetObject().Forward() * maxSpeed * 0.2f / Time::STEP, ForceMode::Acceleration);
  SetSpeedParticles(TryGetDrivingPlayer(), true);
  _boostRoutine = StartRoutine(EndDriftBoost());
}

Routine CarVehiclePhysicsController::EndDriftBoost() {
  co_await Seconds(BOOST_DURATION);
  _isDriftBoostActive = false;
  // The ready flag lasts until the boost is over, and the next one has to be earned by a new
  // drift.
  _isDriftBoostReady = false;
  if (driftBoostParticles) driftBoostParticles->Stop();
  SetSpeedParticles(nullptr, false);
}

void CarVehiclePhysicsController::SetBrakeLights(bool on) const {
  if (brakeLights)
    brakeLights->OwnMaterial()->SetColor("_Color", on ? BRAKE_LIGHT_ON : BRAKE_LIGHT_OFF);
}

// Riders

void CarVehiclePhysicsController::HandlePlayerEnterVehicle(PlayerBearController& rider, int seat) {
  CarVehicleBase::HandlePlayerEnterVehicle(rider, seat);
  if (_isResting) WakeFromRest();
  if (_enterTrigger) _enterTrigger->SetEnabled(false);
  vehicleFrameCollider->SetEnabled(false);
  // The wall check runs only with a driver, so the car may have been pushed elsewhere since. A
  // stale position could look like a passage through a wall.
  _lastPosition = _body->Position();
  SetRigidbodyInOptimizedMode(false);
  _body->WakeUp();
  if (carAnimator) carAnimator->SetTrigger(EnterAnimParam);
  if (headLights) headLights->SetActive(true);
}

void CarVehiclePhysicsController::HandlePlayerExitVehicle(PlayerBearController& rider, int seat) {
  CarVehicleBase::HandlePlayerExitVehicle(rider, seat);
  // The drift ends, and a ready boost fires, once the seat is seen empty.
  if (seat == 0) QELUtils::InvokeAfterPhysicsUpdates(*this, 1, [this] { HandleDrift(); });
  if (_enterTrigger) _enterTrigger->SetEnabled(true);
  // Switched back on only after the base class has put the rider outside the car.
  vehicleFrameCollider->SetEnabled(true);
  if (carAnimator) carAnimator->SetTrigger(EnterAnimParam);
  if (headLights) headLights->SetActive(false);
  SetBrakeLights(false);
}

void CarVehiclePhysicsController::HandlePlayerAnimationUpdate(PlayerBearController& rider,
                                                              int seat) {
  CarVehicleBase::HandlePlayerAnimationUpdate(rider, seat);
  // For the first second the pose chosen on getting in is left to play.
  if (seat != 0 || GetTimeSinceVehicleEnter() < DRIVE_POSE_DELAY) return;
  rider.animController->PlayAnimSmooth(
      isInReverse ? playerDriveReverseAnimation : playerDriveAnimation, DRIVE_POSE_FADE);
}

// Contacts

void CarVehiclePhysicsController::OnTriggerEnter(Collider& other) {
  PlayerBearController* driver = TryGetDrivingPlayer();
  const Object* parent = other.GetObject().Parent();
  if (!driver || !parent || !parent->HasTag("Enemy")) return;
  // Below half the top speed, 20 by default, the enemy wins and the driver is thrown out. Faster
  // than that the enemy is hurt, and only the driver's own client reports it, so one hit is not
  // counted by each client.
  if (currentSpeed < maxSpeed / 2) return driver->SetVehicle(nullptr, -1);
  if (!driver->IsLocalPlayer()) return;
  if (auto* enemy = parent->Get<EnemyBase>())
    enemy->HandleDamaged(EnemyBase::DamageType::VehicleImpact, GetObject().Position());
}

void CarVehiclePhysicsController::OnTriggerStay(Collider& other) {
  const Object& thing = other.GetObject();
  if (thing.HasTag("Swim")) {
    // Each client takes only its own player out. With the water's top at 5, that happens once the
    // car is below 4.
    PlayerBearController* rider = localPlayer.Get();
    if (rider && IsPlayerInThisVehicle(rider) &&
        GetObject().Position().y < other.WorldBounds().Max().y - SWIM_DEPTH)
      rider->SetVehicle(nullptr, -1);
  } else if (thing.HasTag("SpeedBoost")) {
    // Acts on every step spent on the pad, so half a second there adds about 5 to the speed.
    _body->AddForce(GetObject().Forward() * SPEED_PAD_PUSH, ForceMode::Acceleration);
  }
}

void CarVehiclePhysicsController::OnCollisionEnter(const Collision& collision) {
  if (collision.collider->GetObject().HasTag("Player")) return;
  if (Time::Now() - _lastImpact < IMPACT_SOUND_DELAY) return;
  const float speed = Length(_body->Velocity());
  if (speed <= IMPACT_MIN_SPEED || collision.contacts.empty()) return;
  // In the car's frame a contact within 40 degrees of up is the ground beneath it, even on a
  // slope, and makes no impact sound.
  const Vec3 normal = Inverse(GetObject().Rotation()) * collision.contacts.front().normal;
  if (Angle(normal, VEC_UP) <= IMPACT_MIN_ANGLE) return;
  // Set only once all the tests have passed, so a silent bump does not hold back the next sound.
  _lastImpact = Time::Now();
  Object& car = GetObject();
  // A speed of 8 gives 0.8, and from 10 on the intensity stays at 1.
  Audio::SetParam(impactIntensityParam, Clamp(speed * 0.1f, 0.5f, 1.0f), car);
  Audio::Post(impactSoundEvent, car);
}

}  // namespace Qel
