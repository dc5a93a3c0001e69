/*
 * Works out one wheel's share of the car's suspension, grip and drive, and applies it to the car's
 * body as accelerations at the wheel's foot. OnCreate finds the car and measures the rest pose,
 * and OnStart registers the wheel with the car. OnStep casts a ray down, pushes, and leaves the
 * drive and the choice to drift to Drive where the ground is not too steep. OnFrame only turns and
 * places meshes, from the state that the car and the steps left.
 */
#include "game/world/vehicles/VehicleWheelPhysics.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/effects/TrailRenderer.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/world/vehicles/CarVehiclePhysicsController.h"

namespace Qel {
namespace {

constexpr float STEEP_SLOPE = 60;  // degrees from level, where the wheel only slides down
constexpr float SLOPE_SLIDE = 25;
constexpr float SPIN = 50;  // degrees of turn for each unit of speed over the radius

}  // namespace

// Only the pivot is required; the other object references are checked before use. The body is no
// field, since it is taken from the car.
void VehicleWheelPhysics::Describe(Type<VehicleWheelPhysics>& type) {
  using Self = VehicleWheelPhysics;
  type.Field("carVehiclePhysics", &Self::carVehiclePhysics)
      .Field("springStiffness", &Self::springStiffness)
      .Field("springDamping", &Self::springDamping)
      .Field("maxSpringLength", &Self::maxSpringLength)
      .Field("springRestDistance", &Self::springRestDistance)
      .Field("gripCurve", &Self::gripCurve)
      .Field("gripFactor", &Self::gripFactor)
      .Field("steeringBySpeedCurve", &Self::steeringBySpeedCurve)
      .Field("maxSteerAngle", &Self::maxSteerAngle)
      .Field("wheelTransform", &Self::wheelTransform, Required)
      .Field("wheelMesh", &Self::wheelMesh)
      .Field("trail", &Self::trail)
      .Field("driftParticles", &Self::driftParticles)
      .Field("driftStartGripThreshold", &Self::driftStartGripThreshold)
      .Field("driftStopGripThreshold", &Self::driftStopGripThreshold)
      .Field("suspensionMesh", &Self::suspensionMesh)
      .Field("suspensionStartPoint", &Self::suspensionStartPoint)
      .Field("suspensionEndPoint", &Self::suspensionEndPoint);
}

void VehicleWheelPhysics::OnCreate() {
  if (!carVehiclePhysics)
    carVehiclePhysics = GetObject().GetInParents<CarVehiclePhysicsController>();
  if (carVehiclePhysics) vehicleBody = &carVehiclePhysics->Body();
  _wheelPos = wheelTransform->LocalPosition();
  // The pivot's height as placed in the level serves as the radius. It must not be zero, because
  // OnFrame divides by it.
  _wheelRadius = _wheelPos.y;
  _restHeight = GetObject().LocalPosition().y;  // the pivot sits beside it, in the same space
  _useSuspensionMesh = suspensionMesh && suspensionStartPoint && suspensionEndPoint;
  if (trail) trail->SetEmitting(false);
  // Set first so that the call below sees a change. With false already here it would return early
  // and leave the particles as they were placed.
  _areDriftParticleEnabled = true;
  EnableDriftParticles(false);
}

void VehicleWheelPhysics::OnStart() {
  if (carVehiclePhysics) carVehiclePhysics->RegisterWheel(*this);
}

// Needs a car; OnStep and OnFrame check for one before they call it.
float VehicleWheelPhysics::Steer() const { return carVehiclePhysics->GetSteerInput(); }

void VehicleWheelPhysics::SetDrifting(bool drifting) {
  _isDrifting = drifting;
  if (trail) trail->SetEmitting(drifting);
}

void VehicleWheelPhysics::EnableDriftParticles(bool enable) {
  if (_areDriftParticleEnabled == enable) return;
  _areDriftParticleEnabled = enable;
  if (driftParticles) driftParticles->SetActive(enable);
}

void VehicleWheelPhysics::OnStep() {
  // A kinematic body does not respond to forces. On this way out the last readings stay, so
  // IsGrounded and CompressionRatio keep their answers while the car rests.
  if (!carVehiclePhysics || !vehicleBody || vehicleBody->IsKinematic() ||
      carVehiclePhysics->IsResting())
    return;
  const CarVehiclePhysicsController& car = *carVehiclePhysics;
  const Object& wheel = GetObject();
  const Vec3 up = wheel.Up();
  const std::optional<RaycastHit> hit =
      Physics::Raycast(wheel.Position(), -up, maxSpringLength, car.GroundedLayers());
  // In the air the zero normal makes IsGrounded false, and the wheel hangs at full spring: a rest
  // height of 0.5, a length of 1 and a radius of 0.3 put it at -0.2.
  if (!hit) {
    _compressionRatio = 0;
    _surfaceNormal = VEC_ZERO;
    _addedForce = VEC_ZERO;
    _wheelPos.y = _restHeight - maxSpringLength + _wheelRadius;
    SetDrifting(false);
    wheelTransform->SetLocalPosition(_wheelPos);
    return;
  }
  _raycastHit = *hit;
  _surfacePoint = hit->point;
  _surfaceNormal = hit->normal;
  // The foot of the wheel as it was last placed. All pushes of this step act here, so they can
  // also tilt and turn the body.
  const Vec3 contact = wheelTransform->Position() - up * _wheelRadius;
  const Vec3 velocity = vehicleBody->PointVelocity(contact);
  _compressionRatio = (maxSpringLength - hit->distance) / maxSpringLength;

  // Damping works against motion along the wheel's up. With the default values, a hit at 0.3 while
  // the body sinks at 0.4 gives 6 * 0.2 + 1.5 * 0.4 = 1.8. Past the rest distance the spring term
  // turns negative and pulls the body down.
  const float spring =
      springStiffness * (springRestDistance - hit->distance) - springDamping * Dot(velocity, up);
  vehicleBody->AddForceAtPosition(up * spring, contact, ForceMode::Acceleration);
  _addedForce.y = spring;
  _wheelPos.y = _restHeight - hit->distance + _wheelRadius;

  const float topSpeed = car.MaxSpeed();
  const float steerAngle =
      Steer() * maxSteerAngle * steeringBySpeedCurve.Evaluate(Length(velocity) / topSpeed);
  // Both must turn: this object so that its Right and Forward give the steered directions below,
  // and the pivot because it sits beside this object and does not inherit the turn.
  GetObject().SetLocalRotation(Euler(0, steerAngle, 0));
  wheelTransform->SetLocalRotation(Euler(0, steerAngle, 0));

  const float sideways = Dot(velocity, wheel.Right());
  // The share of the sideways speed that is pushed back, from 0 to 1. A curve value of 1 with a
  // factor of 0.8 gives 0.4 while braking, so a sideways speed of 5 is met with -2.
  const float grip = car.IsDriftBoostActive()
                         ? 1
                         : Clamp01(gripCurve.Evaluate(sideways / topSpeed) * gripFactor *
                                   (car.IsBraking() ? 0.5f : 1.0f));
  vehicleBody->AddForceAtPosition(wheel.Right() * (-grip * sideways), contact,
                                  ForceMode::Acceleration);
  _addedForce.x = -grip * sideways;

  if (Angle(_surfaceNormal, VEC_UP) >= STEEP_SLOPE) {
    SetDrifting(false);
    // The part of straight down that lies in the slope. Its length is the sine of the slope's
    // angle, so at 60 degrees the push is about 0.87 * 25 = 21.7, and it grows as the slope
    // steepens.
    const Vec3 downhill = Cross(Cross(_surfaceNormal, VEC_DOWN), _surfaceNormal);
    vehicleBody->AddForceAtPosition(downhill * SLOPE_SLIDE, contact, ForceMode::Acceleration);
    _addedForce.z = car.GetVehicleAcceleration();
  } else {
    Drive(contact, velocity);
  }
  wheelTransform->SetLocalPosition(_wheelPos);
}

void VehicleWheelPhysics::Drive(Vec3 contact, Vec3 velocity) {
  const CarVehiclePhysicsController& car = *carVehiclePhysics;
  // Forward is flattened onto the ground, so that the drive neither lifts the car off a slope nor
  // presses it in.
  const Vec3 along = Normalized(ProjectOnPlane(GetObject().Forward(), _surfaceNormal));
  const float drive = car.GetVehicleAcceleration();
  vehicleBody->AddForceAtPosition(along * drive, contact, ForceMode::Acceleration);
  _addedForce.z = drive;

  if (!car.CanDrift()) return SetDrifting(false);
  const float speed = Length(velocity);
  // The sideways part of the motion, from 0 to 1: 3 sideways and 4 ahead give 3 / 5 = 0.6. A
  // standing wheel counts as 0, which avoids a division by zero.
  const float slip = speed > 0 ? std::abs(Dot(velocity, GetObject().Right())) / speed : 0;
  // Two thresholds keep the drift from flickering. With the defaults of 0.5 and 0.3, a slip of 0.4
  // keeps a drift going but does not start one.
  const float threshold = _isDrifting ? driftStopGripThreshold : driftStartGripThreshold;
  SetDrifting(slip > threshold || car.IsBraking());
}

void VehicleWheelPhysics::OnFrame() {
  // A resting car's wheels stand still, and are left as they are.
  if (!carVehiclePhysics || Time::Scale() <= 0.1f || carVehiclePhysics->IsResting()) return;
  const CarVehiclePhysicsController& car = *carVehiclePhysics;
  // At speed 10 and radius 0.5 this is 1000 degrees a second, or 20 in a frame of 0.02 seconds. A
  // braking wheel is shown locked.
  const float spin =
      car.IsBraking() ? 0 : car.GetCurrentSpeed() / _wheelRadius * SPIN * Time::Delta();
  _wheelRotation = Clamp(std::fmod(_wheelRotation + spin, 360.0f), 0.0f, 360.0f);
  if (wheelMesh)
    wheelMesh->SetLocalRotation(
        Euler(_wheelRotation, wheelTransform->LocalScale().x * Steer() * maxSteerAngle, 0));
  if (_useSuspensionMesh) {
    const Vec3 start = suspensionStartPoint->Position();
    const Vec3 direction = Normalized(suspensionEndPoint->Position() - start);
    // The centre goes half the mesh's z scale along the line, so that a mesh one unit long and
    // centred on its origin begins at the start point.
    suspensionMesh->SetPose(start + direction * (suspensionMesh->LocalScale().z / 2),
                            LookRotation(direction, GetObject().Up()));
  }
}

}  // namespace Qel
