#include "game/world/vehicles/VehicleBase.h"

#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void VehicleBase::Describe(Type<VehicleBase>& type) {
  type.Extends<QelNetBehaviour>().Field("playerAnchors", &VehicleBase::playerAnchors);
}

void VehicleBase::HandlePlayerEnterVehicle(PlayerBearController& rider, int seat) {
  if (seat == 0) _driver = rider;
}

void VehicleBase::HandlePlayerExitVehicle(PlayerBearController& /*rider*/, int seat) {
  if (seat == 0) _driver = nullptr;
}

}  // namespace Qel
