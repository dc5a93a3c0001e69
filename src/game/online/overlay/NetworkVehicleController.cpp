/*
 * Registers the vehicle reference as a field, on top of what QelNetBehaviour describes, and adds
 * no behaviour.
 */
#include "game/online/overlay/NetworkVehicleController.h"

#include "engine/world/Type.h"
#include "game/world/vehicles/VehicleBase.h"

namespace Qel {

void NetworkVehicleController::Describe(Type<NetworkVehicleController>& type) {
  type.Extends<QelNetBehaviour>().Field("vehicleController",
                                        &NetworkVehicleController::vehicleController);
}

}  // namespace Qel
