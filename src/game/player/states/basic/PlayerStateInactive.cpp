/*
 * Stands the parked bear in its idle pose without a shadow, and on the way out brings the shadow
 * back and stops its velocity.
 */
#include "game/player/states/basic/PlayerStateInactive.h"

#include "game/player/looks/CharacterShadow.h"
#include "game/player/looks/PlayerAnimController.h"

namespace Qel {

void PlayerStateInactive::OnEnterState(State) {
  Anim().SnapToDefaultPose();
  ShowIdle(false);
}

void PlayerStateInactive::OnExitState(State) {
  ShowIdle(true);
  myPlayer.StopVelocity();
}

void PlayerStateInactive::ShowIdle(bool hasShadow) {
  Anim().PlayAnim("idle", true);
  Anim().SetAnimatorSpeedParameter(0);
  if (myPlayer.shadow) myPlayer.shadow->EnableShadow(hasShadow);
}

}  // namespace Qel
