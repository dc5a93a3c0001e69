// One spring wheel of the physics car. Each step it feels for the ground below it and pushes the
// body there: a spring that holds it up, grip that keeps it from sliding sideways, and the drive
// along the ground. The front wheels steer. Its picture follows the spring and spins with the
// speed.
#pragma once

#include "engine/base/Curve.h"
#include "engine/physics/Physics.h"
#include "engine/world/Component.h"

namespace Qel {

class CarVehiclePhysicsController;
class ParticleSystem;
class Rigidbody;
class TrailRenderer;

class VehicleWheelPhysics : public Component {
 public:
  static void Describe(Type<VehicleWheelPhysics>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnStep() override;
  void OnFrame() override;

  bool IsGrounded() const { return _surfaceNormal.y > 0.2f; }
  bool IsDrifting() const { return _isDrifting; }
  void SetDrifting(bool drifting);
  void EnableDriftParticles(bool enable);
  /// 0 with the spring at full length, 1 fully pressed.
  float CompressionRatio() const { return _compressionRatio; }
  /// This step's pushes: x sideways (grip), y the spring, z the drive.
  Vec3 AddedForce() const { return _addedForce; }

  float springStiffness = 6;
  float springDamping = 1.5f;
  float maxSpringLength = 1;
  float springRestDistance = 0.5f;
  Curve gripCurve = Curve::Linear({{-1, 1}, {1, 1}});  // by sideways speed / top speed, signed
  float gripFactor = 1;
  Curve steeringBySpeedCurve = Curve::Linear({{0, 1}, {1, 1}});  // by speed / top speed
  float maxSteerAngle = 10;
  float driftStartGripThreshold = 0.5f;
  float driftStopGripThreshold = 0.3f;

 private:
  float Steer() const;
  void Drive(Vec3 contact, Vec3 velocity);

  Ref<CarVehiclePhysicsController> carVehiclePhysics;
  Ref<Rigidbody> vehicleBody;
  Ref<Object> wheelTransform;  // the picture's pivot, beside this object
  Ref<Object> wheelMesh;       // spins, under the pivot
  Ref<TrailRenderer> trail;
  Ref<Object> driftParticles;
  Ref<Object> suspensionMesh, suspensionStartPoint, suspensionEndPoint;

  bool _isDrifting = false;
  bool _areDriftParticleEnabled = false;
  float _compressionRatio = 0.25f;
  Vec3 _surfacePoint = VEC_ZERO;
  Vec3 _surfaceNormal = VEC_ZERO;
  Vec3 _addedForce = VEC_ZERO;
  RaycastHit _raycastHit;
  Vec3 _wheelPos = VEC_ZERO;
  float _restHeight = 0;  // of this object, in the car
  float _wheelRadius = 0;
  float _wheelRotation = 0;
  bool _useSuspensionMesh = false;
};

}  // namespace Qel
