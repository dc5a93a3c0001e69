// The touch controls of vehicles, which take the place of the ordinary ones during a ride.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class VehicleInputsUI : public QelBehaviour {
 public:
  enum class VehicleInputMode { Normal, Reversed, Gyro, Disabled };

  static void Describe(Type<VehicleInputsUI>& type);

  /// In the player's preferred mode, and for their seat.
  void SetInputModeAuto(bool show);
  /// A passenger gets no pedals and no steering.
  void SetInputMode(VehicleInputMode mode, bool isDriver);

  static inline VehicleInputMode preferredVehicleInputMode = VehicleInputMode::Normal;
  VehicleInputMode currentMode = VehicleInputMode::Disabled;

 private:
  Ref<Object> normalInputsGroup;
  Ref<Object> reversedInputsGroup;
  Ref<Object> gyroInputsGroup;
};

}  // namespace Qel
