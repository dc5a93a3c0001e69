// A vehicle in a skin, made for the room by the bear who wears it. It takes the place, the id and
// the history of the level's vehicle whose id comes with it, and gives them back when it goes.
#pragma once

#include "engine/net/NetView.h"
#include "game/online/session/QelNetBehaviour.h"

namespace Qel {

class VehicleBase;

class VehicleReplacer : public QelNetBehaviour, public INetInstantiateListener {
 public:
  static void Describe(Type<VehicleReplacer>& type);
  void OnNetworkInstantiate() override;
  void OnDestroy() override;

  /// Takes the place of the level's vehicle with that id, from 1.
  void ReplaceVehicle(int vehicleId);
  void RestoreReplacedVehicle();

 private:
  bool IsIdInRange() const;

  Ref<VehicleBase> vehicle;
  int _vehicleId = 0;
  Ref<VehicleBase> _replacedVehicle;
};

}  // namespace Qel
