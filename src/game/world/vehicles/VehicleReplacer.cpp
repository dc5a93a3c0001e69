/*
 * Swaps one entry of the game's vehicle list for this object's own vehicle, and puts the old one
 * back when this object is destroyed. The id comes from the first item of the view's instantiation
 * data, and both the swap and the return check it against the list.
 */
#include "game/world/vehicles/VehicleReplacer.h"

#include "engine/base/Lists.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/world/vehicles/VehicleBase.h"

namespace Qel {

void VehicleReplacer::Describe(Type<VehicleReplacer>& type) {
  type.Extends<QelNetBehaviour>().Field("vehicle", &VehicleReplacer::vehicle, Required);
}

/// Data that is missing, or not a byte, replaces nothing.
void VehicleReplacer::OnNetworkInstantiate() {
  const NetView* view = FindView();
  if (!view || view->InstantiationData().empty()) return;
  const std::optional<uint8_t> id = view->InstantiationData().front().As<uint8_t>();
  if (id) ReplaceVehicle(*id);
}

bool VehicleReplacer::IsIdInRange() const {
  return game && _vehicleId > 0 && _vehicleId <= Count(game->vehicleList);
}

void VehicleReplacer::ReplaceVehicle(int vehicleId) {
  _vehicleId = vehicleId;
  if (!IsIdInRange()) return;
  // Ids count from 1 and the list from 0, so id 3 is entry 2. This is a reference into the list,
  // so the assignment below changes the list itself.
  Ref<VehicleBase>& entry = game->vehicleList[_vehicleId - 1];
  _replacedVehicle = entry;
  if (_replacedVehicle) {
    _replacedVehicle->updateBasedOnPlayerCount = false;
    _replacedVehicle->GetObject().SetActive(false);
  }
  entry = vehicle;
  vehicle->uniqueVehicleId = _vehicleId;
}

void VehicleReplacer::OnDestroy() { RestoreReplacedVehicle(); }

void VehicleReplacer::RestoreReplacedVehicle() {
  // Checked again, since the game or its list may have changed since the swap.
  if (!IsIdInRange() || !_replacedVehicle) return;
  game->vehicleList[_vehicleId - 1] = _replacedVehicle;
  _replacedVehicle->updateBasedOnPlayerCount = true;
  _replacedVehicle->CheckForPlayerCountSpawnRequirement();
}

}  // namespace Qel
