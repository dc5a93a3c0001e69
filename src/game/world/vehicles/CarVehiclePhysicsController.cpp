#include "game/world/vehicles/CarVehiclePhysicsController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Type.h"

namespace Qel {

void CarVehiclePhysicsController::Describe(Type<CarVehiclePhysicsController>& type) {
  using Self = CarVehiclePhysicsController;
  type.Extends<VehicleBase>()
      .Field("vehicleFrameCollider", &Self::vehicleFrameCollider, Required)
      .Field("vehiclePhysicsCollider", &Self::vehiclePhysicsCollider, Required);
}

void CarVehiclePhysicsController::OnCreate() { _body = &Require<Rigidbody>(); }

Vec3 CarVehiclePhysicsController::GetCarVelocity() const { return _body->Velocity(); }

void CarVehiclePhysicsController::StopAllVelocity() {
  _body->SetVelocity(VEC_ZERO);
  _body->SetAngularVelocity(VEC_ZERO);
}

void CarVehiclePhysicsController::SetPositionAndRotation(Vec3 position, Quat rotation) {
  GetObject().SetPose(position, rotation);
}

}  // namespace Qel
