/*
 * Shifts a bear by speed times the step's length on each stay contact, so the pace does not depend
 * on the step rate.
 */
#include "game/world/surfaces/ConveyorBelt.h"

#include "engine/physics/Collider.h"
#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void ConveyorBelt::Describe(Type<ConveyorBelt>& type) { type.Field("speed", &ConveyorBelt::speed); }

void ConveyorBelt::OnTriggerStay(Collider& other) {
  if (auto* bear = other.Get<PlayerBearController>()) {
    bear->OffsetPlayer(GetObject().Forward() * (speed * Time::STEP));
  }
}

}  // namespace Qel
