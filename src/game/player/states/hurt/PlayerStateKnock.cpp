/*
 * Finds out whether a wall stops the bear, and staggers it after a hard hit. StopAtWall ties the
 * two together: it asks ShouldBeKnocked, then leaves the current state on a soft hit or enters
 * Knock on a hard one. The normal kept from a hard hit is what OnEnterState turns into the recoil,
 * so the check has to come before the entry.
 */
#include "game/player/states/hurt/PlayerStateKnock.h"

#include "engine/motor/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/MaterialTypeManager.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerSoundController.h"

namespace Qel {
namespace {

constexpr Vec3 KNOCK_CHECK_OFFSET{0, 1, 0};
constexpr Vec3 LOW_CHECK_OFFSET{0, 0.4f, 0};  // for a bear on its belly
constexpr float LOW_CHECK_DISTANCE = 0.8f;
constexpr float MAX_WALL_ANGLE = 60;  // from head-on
constexpr float MAX_WALL_NORMAL_Y = 0.6f;
constexpr float MAX_SOFT_SPEED = 10;
constexpr float MAX_IMPACT_SPEED = 30;
constexpr float RECOIL_SPEED = 3;
constexpr float KNOCK_DURATION = 0.5f;

}  // namespace

PlayerStateKnock::KnockIntensity PlayerStateKnock::ShouldBeKnocked(float checkDistance) {
  const Vec3 velocity = myPlayer.GetCurrentVelocity();
  const Vec3 heading = Horizontal(velocity);
  const Vec3 feet = Motor().Position();
  const LayerMask layers = myPlayer.knockCheckLayers;

  auto hit = Physics::SphereCast(feet + KNOCK_CHECK_OFFSET, Motor().Radius() - 0.02f, heading,
                                 checkDistance, layers);
  if (hit && IsWallValidForHit(*hit, Forward())) {
    _hitMaterial = MaterialTypeManager::GetMaterialType(&hit->collider->GetObject());
    // The full speed counts here, falling included: 15 gives 0.5, and 30 or more gives 1.
    _hitIntensity = Clamp01(Length(velocity) / MAX_IMPACT_SPEED);
  } else {
    // Only a diving bear is low enough to need the second probe, at a height of 0.4 instead of 1.
    if (!myPlayer.IsDiving()) return KnockIntensity::None;
    hit = Physics::Raycast(feet + LOW_CHECK_OFFSET, heading, LOW_CHECK_DISTANCE, layers);
    if (!hit || !IsWallValidForHit(*hit, Forward())) return KnockIntensity::None;
  }

  // Judged by horizontal speed alone. Running at the ground speed of 9 stays soft; a hard hit
  // takes more than 10.
  if (Length(heading) <= MAX_SOFT_SPEED) return KnockIntensity::Soft;
  _hitNormal = hit->normal;
  return KnockIntensity::Hard;
}

// Glancing contacts, slopes and ceilings are ruled out. Running straight at an upright wall gives
// an angle of 0 and a normal y of 0, so it counts.
bool PlayerStateKnock::IsWallValidForHit(const RaycastHit& hit, Vec3 playerForward) {
  return !hit.collider->GetObject().HasTag("NoKnockback") &&
         Angle(playerForward, -hit.normal) < MAX_WALL_ANGLE &&
         std::abs(hit.normal.y) < MAX_WALL_NORMAL_Y;
}

void PlayerStateKnock::StopAtWall(float checkDistance) {
  const KnockIntensity intensity = ShouldBeKnocked(checkDistance);
  if (intensity == KnockIntensity::Soft) stateMachine.GoToNextAppropriateState();
  if (intensity == KnockIntensity::Hard) GoTo(State::Knock);
}

void PlayerStateKnock::OnEnterState(State previousState) {
  // For a wall with the normal (0, 0, -1) this gives (0, 1, -3): back from the wall and slightly
  // up.
  myPlayer.SetAdditionalForce(_hitNormal * RECOIL_SPEED + VEC_UP);
  Attack().isAttacking = false;
  if (previousState == State::LedgeGrab) DropOffLedge();
  Sfx().PlayKnockSound(_hitMaterial, _hitIntensity);
  Anim().PlayStarsParticles(Motor().Position());
  _knockRoutine = myPlayer.StartRoutine(Stagger());
}

Routine PlayerStateKnock::Stagger() {
  Anim().PlayAnimWithTransition("damage", "auto", 0.4f, 0.2f, 0.2f);
  // Slightly longer than the 0.4 s clip, so the flinch has played out before the next state is
  // chosen.
  co_await Seconds(KNOCK_DURATION);
  Attack().SetHitting(false);
  stateMachine.GoToNextAppropriateState();
}

}  // namespace Qel
