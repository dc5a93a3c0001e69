// The seat on the giant Zavori's head. The giant moves by its own controller, which also seats the
// bear; a rider cannot get off by itself.
#pragma once

#include "game/world/vehicles/VehicleBase.h"

namespace Qel {

class BearCosmetics;
class PlayerZavoriController;

class GiantZavoriVehicle : public VehicleBase {
 public:
  static void Describe(Type<GiantZavoriVehicle>& type);

  VehicleType GetVehicleType() const override { return VehicleType::GiantZavori; }
  void StopAllVelocity() override {}
  void SetPositionAndRotation(Vec3, Quat) override {}
  void HandlePlayerEnterVehicle(PlayerBearController& rider, int seat) override;
  void HandlePlayerAnimationUpdate(PlayerBearController& rider, int seat) override;
  void HandlePlayerExitVehicle(PlayerBearController& rider, int seat) override;
  void HandlePassengerPlayerPhysicsUpdate(PlayerBearController&) override {}
  bool ShouldAllowPlayerToExit(const PlayerBearController&) const override { return false; }
  /// For an item that changes the height of the giant's head.
  void OverrideBearAnchor(const Object* newAnchor);

 protected:
  bool IsListedInLevel() const override { return false; }

 private:
  void WearSkinOf(const PlayerBearController& rider);

  Ref<PlayerZavoriController> zavoriController;
  Ref<BearCosmetics> cosmeticsController;
  std::string bearIdleAnimation = "ride_zavori_idle";
  std::string bearDashAnimation = "ride_zavori_dash";
  std::string bearAttackAnimation = "ride_zavori_attack";
};

}  // namespace Qel
