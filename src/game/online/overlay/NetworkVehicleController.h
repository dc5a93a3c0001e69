// Marks a vehicle as taking part in online play. Its bodies carry their own state, so it has
// nothing to do yet.
#pragma once

#include "game/online/session/QelNetBehaviour.h"

namespace Qel {

class VehicleBase;

class NetworkVehicleController : public QelNetBehaviour {
 public:
  static void Describe(Type<NetworkVehicleController>& type);

 private:
  Ref<VehicleBase> vehicleController;
};

}  // namespace Qel
