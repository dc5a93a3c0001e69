/*
 * Swaps the ordinary inputs for the vehicle's and picks the group of controls to show.
 * SetInputModeAuto works out the mode and seat, and SetInputMode applies them.
 */
#include "game/menus/hud/VehicleInputsUI.h"

#include "engine/ui/Canvas.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void VehicleInputsUI::Describe(Type<VehicleInputsUI>& type) {
  type.Field("normalInputsGroup", &VehicleInputsUI::normalInputsGroup, Required)
      .Field("reversedInputsGroup", &VehicleInputsUI::reversedInputsGroup, Required)
      .Field("gyroInputsGroup", &VehicleInputsUI::gyroInputsGroup, Required);
}

void VehicleInputsUI::SetInputModeAuto(bool show) {
  // Without a local player there is no seat to ask for, so this counts as hiding.
  if (!show || !localPlayer) return SetInputMode(VehicleInputMode::Disabled, false);
  SetInputMode(preferredVehicleInputMode, localPlayer->GetVehicleSeatIndex() == 0);
}

void VehicleInputsUI::SetInputMode(VehicleInputMode mode, bool isDriver) {
  using enum VehicleInputMode;
  currentMode = mode;
  // Exactly one of the two input objects is active after this pair of lines. A passenger still
  // loses the ordinary inputs, though all three groups below stay off.
  game->inputs->GetObject().SetActive(mode == Disabled);
  GetObject().SetActive(mode != Disabled);
  normalInputsGroup->SetActive(isDriver && mode == Normal);
  reversedInputsGroup->SetActive(isDriver && mode == Reversed);
  gyroInputsGroup->SetActive(isDriver && mode == Gyro);
}

}  // namespace Qel
