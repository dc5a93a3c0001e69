// In a seat, with the motor off. The vehicle places and poses the bear, and reads its input.
#pragma once

#include "game/player/states/PlayerStateBase.h"
#include "game/world/vehicles/VehicleBase.h"

namespace Qel {

class PlayerStateVehicle : public PlayerStateBase {
 public:
  explicit PlayerStateVehicle(PlayerStateMachine& machine) : PlayerStateBase(machine, false) {}

  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateState(float deltaTime) override;
  void UpdateDirection(Vec2& direction) override { direction = {0, 0}; }
  void UpdateAdditionalForce(Vec2& force, Vec3&, float) override { force = {0, 0}; }
  void OnAnimationUpdate() override;

  /// Comes before entering the state, and is ignored while it holds a vehicle.
  void SetVehicle(VehicleBase* vehicle, int seatIndex);
  bool IsVehicleValid() const { return _currentVehicle && _seatIndex != NO_SEAT; }
  VehicleBase* GetVehicle() const { return _currentVehicle; }
  int GetSeatIndex() const { return _seatIndex; }
  bool IsDriver() const { return _seatIndex == 0; }
  VehicleBase::VehicleType GetCurrentVehicleType() const;
  bool ShouldUseVehicleTouchInput() const;
  float GetTimeSinceVehicleExit() const { return TickTime() - _vehicleExitTime; }

 private:
  static constexpr int NO_SEAT = -1;

  void ShowVehicleControls(bool show) const;
  void StandUp() const;

  Ref<VehicleBase> _currentVehicle;
  int _seatIndex = NO_SEAT;
  float _vehicleExitTime = -INFINITE;
};

}  // namespace Qel
