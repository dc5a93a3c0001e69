/*
 * Keeps the vehicle and seat from SetVehicle until the exit, and passes each physics and animation
 * update on to that vehicle. If either is missing, the next update moves on to another state.
 */
#include "game/player/states/special/PlayerStateVehicle.h"

#include "engine/tween/Tween.h"
#include "game/camera/CameraController.h"
#include "game/core/flow/GameManager.h"
#include "game/player/states/Framing.h"

namespace Qel {

using VehicleType = VehicleBase::VehicleType;

void PlayerStateVehicle::SetVehicle(VehicleBase* vehicle, int seatIndex) {
  if (!vehicle || GetCurrentVehicleType() != VehicleType::None) return;
  _currentVehicle = vehicle;
  _seatIndex = seatIndex;
}

VehicleType PlayerStateVehicle::GetCurrentVehicleType() const {
  return _currentVehicle ? _currentVehicle->GetVehicleType() : VehicleType::None;
}

bool PlayerStateVehicle::ShouldUseVehicleTouchInput() const {
  const VehicleType type = GetCurrentVehicleType();
  return type == VehicleType::Car || type == VehicleType::Ship;
}

void PlayerStateVehicle::ShowVehicleControls(bool show) const {
  // Riders who are not the local player must not switch this player's controls.
  if (myPlayer.IsLocalPlayer() && QelBehaviour::game)
    QelBehaviour::game->SelectVehicleInputMode(show);
}

void PlayerStateVehicle::OnEnterState(State) {
  if (IsVehicleValid()) _currentVehicle->HandlePlayerEnterVehicle(myPlayer, _seatIndex);
  ShowVehicleControls(ShouldUseVehicleTouchInput());
  // Follows the vehicle's own handler, so it overrides any scale set there.
  myPlayer.GetObject().SetLocalScale(VEC_ONE);
}

void PlayerStateVehicle::OnExitState(State) {
  _vehicleExitTime = TickTime();
  StandUp();
  ShowVehicleControls(false);

  // Both fields are cleared before the vehicle is told, so anything that asks this state during
  // that call finds no vehicle and no seat.
  VehicleBase* vehicle = std::exchange(_currentVehicle, nullptr);
  const int seat = std::exchange(_seatIndex, NO_SEAT);
  if (vehicle && seat != NO_SEAT) {
    vehicle->HandlePlayerExitVehicle(myPlayer, seat);
    myPlayer.SetAdditionalForce(vehicle->GetPlayerEjectForce());
  }
  if (CameraController* camera = Framing::CameraOf(myPlayer)) camera->ResetCameraDistance();
}

/// Frees the bear from the seat, and starts its motor upright where the seat left it.
void PlayerStateVehicle::StandUp() const {
  Object& bear = myPlayer.GetObject();
  // A tween still running would go on moving the bear after it has been placed.
  Tweens::Kill(bear);
  bear.KeepAcrossLoads();
  const Vec3 position = bear.Position();
  myPlayer.SetRotation(EulerAngles(bear.Rotation()).y);
  myPlayer.SetPosition(position);
}

void PlayerStateVehicle::UpdateState(float) {
  if (!IsVehicleValid()) return stateMachine.GoToNextAppropriateState();
  // This call may end the state. The exit then sets the seat to -1, so the driver test also keeps
  // the cleared vehicle from being used.
  _currentVehicle->HandlePassengerPlayerPhysicsUpdate(myPlayer);
  // A rider who has just got out has no seat any more.
  if (IsDriver()) _currentVehicle->HandleDrivingPlayerPhysicsUpdate(myPlayer);
}

void PlayerStateVehicle::OnAnimationUpdate() {
  if (IsVehicleValid()) _currentVehicle->HandlePlayerAnimationUpdate(myPlayer, _seatIndex);
}

}  // namespace Qel
