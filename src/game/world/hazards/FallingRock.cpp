/*
 * Answers two moments of a falling rock's clip: the strike switches on the dust and raises
 * OnHitGroundEvent, and sinking below the ground switches off the shadow. Both methods are
 * registered by name as operations; dust and shadow may be left unset.
 */
#include "game/world/hazards/FallingRock.h"

#include "engine/world/Type.h"
#include "game/core/scenery/Followers.h"

namespace Qel {

void FallingRock::Describe(Type<FallingRock>& type) {
  type.Extends<AutoDestroy>()
      .Field("particleImpact", &FallingRock::particleImpact)
      .Field("shadowAutoPlacer", &FallingRock::shadowAutoPlacer)
      .Operation("OnHitGround", &FallingRock::OnHitGround)
      .Operation("OnRockBelowGround", &FallingRock::OnRockBelowGround);
}

void FallingRock::OnHitGround() {
  if (particleImpact) particleImpact->GetObject().SetActive(true);
  OnHitGroundEvent.Raise();
}

void FallingRock::OnRockBelowGround() {
  if (shadowAutoPlacer) shadowAutoPlacer->GetObject().SetActive(false);
}

}  // namespace Qel
