/*
 * Passes the overlaps and hits of attacks on one object to a detector chosen in the scene, with
 * the same arguments, and drops them while there is no target.
 */
#include "game/world/triggers/PlayerDetectors.h"

#include "engine/world/Type.h"

namespace Qel {

void AttackDetectorTransfer::Describe(Type<AttackDetectorTransfer>& type) {
  type.Field("transferTarget", &AttackDetectorTransfer::transferTarget, Required);
}

void AttackDetectorTransfer::OnAttackOverlap(PlayerAttackController& attackOrigin, bool overlap) {
  if (transferTarget) transferTarget->OnAttackOverlap(attackOrigin, overlap);
}

void AttackDetectorTransfer::OnAttackHit(PlayerAttackController& attackOrigin) {
  if (transferTarget) transferTarget->OnAttackHit(attackOrigin);
}

}  // namespace Qel
