// Ties down the cars parked on a deck while the deck sails, so that they ride along with it. Its
// trigger opens for two physics steps to catch the cars that stand in it at that moment.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class CarVehiclePhysicsController;
class Collider;

class VehicleFreezeTrigger : public QelBehaviour, public ITriggerListener {
 public:
  static void Describe(Type<VehicleFreezeTrigger>& type);
  void OnTriggerEnter(Collider& other) override;

  void FreezeVehicles();
  /// Lets every tied-down car go, back at the scene's root.
  void UnfreezeVehicles();
  const std::vector<Ref<CarVehiclePhysicsController>>& FrozenVehicles() const {
    return _frozenVehicles;
  }

 private:
  Collider& Trigger();

  std::vector<Ref<CarVehiclePhysicsController>> _frozenVehicles;
  Ref<Collider> _trigger;
};

/// On a ship's hull. It knows its impact sound, but a bump plays nothing.
class ShipColliderEvents : public QelBehaviour, public ICollisionListener {
 public:
  static void Describe(Type<ShipColliderEvents>& type);
  void OnCollisionEnter(const Collision&) override {}

 private:
  AudioEvent impactSound;
};

}  // namespace Qel
