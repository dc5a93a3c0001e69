// Base of the vehicles.
#pragma once

#include "game/online/session/QelNetBehaviour.h"

namespace Qel {

class PlayerControllerBase;

class VehicleBase : public QelNetBehaviour {
 public:
  enum class VehicleType { None, Car, Plane, Ship, GiantZavori };

  static void Describe(Type<VehicleBase>& type);

  virtual VehicleType GetVehicleType() const = 0;
  virtual void StopAllVelocity() = 0;
  virtual void HandlePlayerEnterVehicle(PlayerBearController& rider, int seat);
  virtual void HandlePassengerPlayerPhysicsUpdate(PlayerBearController& /*rider*/) {}
  virtual void HandleDrivingPlayerPhysicsUpdate(PlayerBearController& /*driver*/) {}
  virtual void HandlePlayerAnimationUpdate(PlayerBearController& /*rider*/, int /*seat*/) {}
  virtual Vec3 GetPlayerEjectForce() const { return VEC_ZERO; }
  virtual void HandlePlayerExitVehicle(PlayerBearController& rider, int seat);
  PlayerControllerBase* TryGetDrivingPlayer() const { return _driver; }
  int GetSeatCount() const { return static_cast<int>(playerAnchors.size()); }

  int uniqueVehicleId = 0;
  std::vector<Ref<Object>> playerAnchors;  // one for each seat

 private:
  Ref<PlayerControllerBase> _driver;
};

}  // namespace Qel
