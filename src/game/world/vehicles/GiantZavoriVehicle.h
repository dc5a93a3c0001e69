// Zavori grown large enough to ride.
#pragma once

#include "game/world/vehicles/VehicleBase.h"

namespace Qel {

class GiantZavoriVehicle : public VehicleBase {
 public:
  void OverrideBearAnchor(const Object* /*newAnchor*/) {}
};

}  // namespace Qel
