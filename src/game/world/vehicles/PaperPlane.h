// The paper plane of the open levels. For now it is only a body that a plate can fetch: nobody
// boards or flies it yet.
#pragma once

#include "game/world/vehicles/VehicleBase.h"

namespace Qel {

class Rigidbody;

class PaperPlane : public VehicleBase {
 public:
  static void Describe(Type<PaperPlane>& type);
  void OnCreate() override;

  VehicleType GetVehicleType() const override { return VehicleType::Plane; }
  void StopAllVelocity() override;
  void SetPositionAndRotation(Vec3 position, Quat rotation) override;

 private:
  Ref<Rigidbody> _body;
};

}  // namespace Qel
