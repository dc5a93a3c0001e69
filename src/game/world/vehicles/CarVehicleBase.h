// What every car has in common.
#pragma once

#include "game/world/vehicles/VehicleBase.h"

namespace Qel {

class CarVehicleBase : public VehicleBase {
 public:
  VehicleType GetVehicleType() const override { return VehicleType::Car; }
  virtual Vec3 GetCarVelocity() const = 0;
};

}  // namespace Qel
