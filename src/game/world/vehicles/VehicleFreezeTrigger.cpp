/*
 * Ties cars to the object that carries this trigger, and lets them go again. FreezeVehicles opens
 * the trigger for a moment; a car that enters meanwhile stops being simulated, becomes a child of
 * this object and is remembered in `_frozenVehicles`, which UnfreezeVehicles works through and
 * empties.
 */
#include "game/world/vehicles/VehicleFreezeTrigger.h"

#include "engine/base/Lists.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/world/vehicles/CarVehiclePhysicsController.h"

namespace Qel {

void VehicleFreezeTrigger::Describe(Type<VehicleFreezeTrigger>& type) {
  using Self = VehicleFreezeTrigger;
  type.Operation("FreezeVehicles", &Self::FreezeVehicles)
      .Operation("UnfreezeVehicles", &Self::UnfreezeVehicles);
}

Collider& VehicleFreezeTrigger::Trigger() {
  if (!_trigger) _trigger = &Require<Collider>();
  return *_trigger;
}

void VehicleFreezeTrigger::FreezeVehicles() {
  Trigger().SetEnabled(true);
  // The trigger closes again after two steps, so cars that arrive later are not tied.
  QELUtils::Invoke(*this, 2 * Time::STEP, [this] { Trigger().SetEnabled(false); });
}

void VehicleFreezeTrigger::OnTriggerEnter(Collider& other) {
  if (!Trigger().IsEnabled() || !other.GetObject().HasTag("Vehicle")) return;
  auto* car = other.GetObject().Get<CarVehiclePhysicsController>();
  if (!car || Contains(_frozenVehicles, car)) return;  // a car of two colliders enters twice
  _frozenVehicles.emplace_back(car);
  // A kinematic body ignores forces, so the car keeps its place under its new parent.
  car->Body().SetKinematic(true);
  car->vehicleFrameCollider->SetEnabled(false);
  car->vehiclePhysicsCollider->SetActive(false);
  car->GetObject().SetParent(&GetObject());
}

void VehicleFreezeTrigger::UnfreezeVehicles() {
  Trigger();
  for (CarVehiclePhysicsController* car : _frozenVehicles) {
    // A car may have been destroyed while it was tied.
    if (!car) continue;
    car->Body().SetKinematic(false);
    car->vehicleFrameCollider->SetEnabled(true);
    car->vehiclePhysicsCollider->SetActive(true);
    // The car ends up without a parent, whatever it had before it was tied.
    car->GetObject().SetParent(nullptr);
  }
  _frozenVehicles.clear();
}

void ShipColliderEvents::Describe(Type<ShipColliderEvents>& type) {
  type.Field("impactSound", &ShipColliderEvents::impactSound);
}

}  // namespace Qel
