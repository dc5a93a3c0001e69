// The rigid-body car of the open levels. For now it is a parked body that a plate can fetch and a
// deck can tie down: it has no wheels, no engine and no driver's seat that works.
#pragma once

#include "game/world/vehicles/CarVehicleBase.h"

namespace Qel {

class Collider;
class Rigidbody;

class CarVehiclePhysicsController : public CarVehicleBase {
 public:
  static void Describe(Type<CarVehiclePhysicsController>& type);
  void OnCreate() override;

  Vec3 GetCarVelocity() const override;
  void StopAllVelocity() override;
  void SetPositionAndRotation(Vec3 position, Quat rotation) override;

  Rigidbody& Body() const { return *_body; }

  Ref<Collider> vehicleFrameCollider;  // off while ridden and while tied down on a deck
  Ref<Object> vehiclePhysicsCollider;  // off while tied down on a deck

 private:
  Ref<Rigidbody> _body;
};

}  // namespace Qel
