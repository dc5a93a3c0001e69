// Seated in a vehicle.
#pragma once

#include "game/player/states/PlayerStateBase.h"
#include "game/world/vehicles/VehicleBase.h"

namespace Qel {

class PlayerStateVehicle : public PlayerStateBase {
 public:
  explicit PlayerStateVehicle(PlayerStateMachine& machine) : PlayerStateBase(machine, false) {}

  void SetVehicle(VehicleBase*, int /*seatIndex*/) {}
  VehicleBase* GetVehicle() const { return nullptr; }
  int GetSeatIndex() const { return -1; }
  VehicleBase::VehicleType GetCurrentVehicleType() const { return VehicleBase::VehicleType::None; }
  bool ShouldUseVehicleTouchInput() const { return false; }
  float GetTimeSinceVehicleExit() const { return INFINITE; }
};

}  // namespace Qel
