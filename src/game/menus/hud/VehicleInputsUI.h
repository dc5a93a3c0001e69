// The touch controls of vehicles.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class VehicleInputsUI : public QelBehaviour {
 public:
  enum class VehicleInputMode { Normal, Reversed, Gyro, Disabled };

  void SetInputModeAuto(bool) {}

  static inline VehicleInputMode preferredVehicleInputMode = VehicleInputMode::Normal;
  VehicleInputMode currentMode = VehicleInputMode::Disabled;
};

}  // namespace Qel
