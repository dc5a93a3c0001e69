/*
 * Hands itself to a bear that enters its trigger as the thing to climb, and clears that again when
 * the bear leaves.
 */
#include "game/world/surfaces/Climbable.h"

#include "engine/physics/Collider.h"
#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void Climbable::Describe(Type<Climbable>& type) {
  type.Field("materialClimbType", &Climbable::materialClimbType).Extends<PlayerTrigger>();
}

float Climbable::GetTopHeight() const { return GetTrigger().WorldBounds().Max().y; }

void Climbable::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (auto* bear = dynamic_cast<PlayerBearController*>(&enteringPlayer))
    bear->SetClimbableObject(this);
}

// A null player is harmless here, because dynamic_cast of a null pointer gives null.
void Climbable::OnPlayerExit(PlayerControllerBase* exitingPlayer) {
  if (auto* bear = dynamic_cast<PlayerBearController*>(exitingPlayer))
    bear->SetClimbableObject(nullptr);
}

}  // namespace Qel
