/*
 * Holds one long pose and goes back to the grounded state on attack, jump or a push of the stick.
 */
#include "game/player/states/special/PlayerStateHiding.h"

#include "game/player/looks/PlayerAnimController.h"
#include "game/player/states/Framing.h"

namespace Qel {
namespace {

constexpr float POSE_DURATION = 999;
constexpr float STICK_DEAD_ZONE = 0.2f;  // on each axis

}  // namespace

void PlayerStateHiding::OnEnterState(State) {
  Anim().PlayAnimWithTransition("hiding", "auto", POSE_DURATION, 0.1f, 0.2f);
  Framing::ShowNametag(myPlayer, false);
}

void PlayerStateHiding::OnExitState(State) { Framing::ShowNametag(myPlayer, true); }

void PlayerStateHiding::UpdateState(float) {
  // Tests the larger axis, not the length: (0.15, 0.15) is 0.21 long and still keeps the bear
  // hidden.
  const Vec2 stick = glm::abs(inputController.GetStickDirection());
  if (inputController.IsAttackInputPressed() || inputController.IsJumpInputPressed() ||
      std::max(stick.x, stick.y) > STICK_DEAD_ZONE) {
    GoTo(State::Grounded);
  }
}

}  // namespace Qel
