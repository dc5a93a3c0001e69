// Carries the bears in its trigger along its forward direction.
#pragma once

#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class ConveyorBelt : public QelBehaviour, public ITriggerListener {
 public:
  static void Describe(Type<ConveyorBelt>& type);
  void OnTriggerStay(Collider& other) override;

 private:
  float speed = 1;  // units a second
};

}  // namespace Qel
