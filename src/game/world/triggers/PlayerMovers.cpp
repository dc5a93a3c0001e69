/*
 * Two volumes that act on players in each step. One remembers from enter and exit whether the
 * local bear is inside and drives it upward with a speed that keeps growing; the other corrects
 * the position of players its base class lists as inside.
 */
#include "game/world/triggers/PlayerMovers.h"

#include "engine/physics/Collider.h"
#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void PlayerAttractor::Describe(Type<PlayerAttractor>& type) {
  type.Field("acceleration", &PlayerAttractor::acceleration)
      .Field("startSpeed", &PlayerAttractor::startSpeed);
}

bool PlayerAttractor::IsLocalPlayer(const Collider& collider) {
  return localPlayer && &collider.GetObject() == &localPlayer->GetObject();
}

void PlayerAttractor::OnTriggerEnter(Collider& other) {
  if (!IsLocalPlayer(other)) return;
  playerIn = true;
  // Each entry starts again from startSpeed; with the defaults, one second inside brings the speed
  // to 0 + 2 * 1 = 2.
  speed = startSpeed;
}

void PlayerAttractor::OnTriggerExit(Collider& other) {
  if (IsLocalPlayer(other)) playerIn = false;
}

void PlayerAttractor::OnStep() {
  if (!playerIn || !localPlayer) return;
  speed += acceleration * Time::STEP;
  localPlayer->SetAdditionalForce(VEC_UP * speed);
}

void PlayerCircleConstraintTrigger::Describe(Type<PlayerCircleConstraintTrigger>& type) {
  type.Extends<PlayerTrigger>()
      .Field("innerCircleRadius", &PlayerCircleConstraintTrigger::innerCircleRadius)
      .Field("outerCircleRadius", &PlayerCircleConstraintTrigger::outerCircleRadius);
}

void PlayerCircleConstraintTrigger::OnStep() {
  const Vec3 center = GetObject().Position();
  for (PlayerControllerBase* player : PlayersInTrigger()) {
    const Vec3 position = player->GetMotorPosition();
    const Vec3 outward = Horizontal(position - center);
    // With the default radii, a player 25 from the centre is pulled in to 20 and one at 4 is
    // pushed out to 10. One at 15 is unchanged by the clamp and is left alone.
    const float radius = Clamp(Length(outward), innerCircleRadius, outerCircleRadius);
    if (radius == Length(outward)) continue;
    player->SetPosition(WithY(center + Normalized(outward) * radius, position.y));
  }
}

}  // namespace Qel
