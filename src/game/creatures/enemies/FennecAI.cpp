/*
 * Adds a backward spring to the common chase. When prey is close, the controller rolls for it in
 * OnFrame, and RpcDodge starts it on every client by setting a direction, an end time and an
 * upward speed. GetDesiredVelocity then returns a fading push until the end time, after which the
 * base takes over again.
 */
#include "game/creatures/enemies/FennecAI.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/world/Type.h"
#include "game/online/sync/NetworkClock.h"

namespace Qel {
namespace {

constexpr float DODGE_DURATION = 1;
constexpr float DODGE_COOLDOWN = 2;
constexpr int STANDS_GROUND_ONE_IN = 3;
constexpr float DODGE_SPREAD = 2;   // times the wobble of its heading
constexpr float DODGE_LIFT = 0.5f;  // share of the speed

}  // namespace

void FennecAI::Describe(Type<FennecAI>& type) {
  type.Extends<EnemyBase>()
      .Field("dodgeRange", &FennecAI::dodgeRange)
      .Field("dodgeSpeed", &FennecAI::dodgeSpeed)
      .Field("dodgeSoundEvent", &FennecAI::dodgeSoundEvent)
      .With(RemoteCall("RpcDodge", &FennecAI::RpcDodge));
}

void FennecAI::OnFrame() {
  EnemyBase::OnFrame();
  if (!IsChasingWithin(dodgeRange) || Time::Now() <= _canDodgeTime || !IsFirstReachableController())
    return;
  // Spent whether or not the roll below succeeds, so it rolls once per cooldown and not every
  // frame.
  _canDodgeTime = Time::Now() + DODGE_COOLDOWN;
  if (Chance().Range(0, STANDS_GROUND_ONE_IN) > 0) Rpc(RpcTarget::All, &FennecAI::RpcDodge);
}

void FennecAI::RpcDodge() {
  if (isDead) return;
  const float swerve = DODGE_SPREAD * HeadingWobble(NetworkClock::GetNetworkTime());
  _dodgeDir = Euler(0, YawOf(DirectionToTarget()) + swerve, 0) * -VEC_FORWARD;
  _dodgeEndTime = Time::Now() + DODGE_DURATION;
  // With dodgeSpeed 10 this is 5 upward, enough for ApplyGravity to lift it off the ground.
  verticalVelocity = dodgeSpeed * DODGE_LIFT;
  animator->SetTrigger("dodge");
  PostSound(dodgeSoundEvent);
  PostWhoosh();
}

Vec3 FennecAI::GetDesiredVelocity() {
  // Falls from 1 to 0 over the dodge: half a second in, a dodgeSpeed of 10 pushes at 5.
  const float push = (_dodgeEndTime - Time::Now()) / DODGE_DURATION;
  if (push <= 0) return EnemyBase::GetDesiredVelocity();
  return _dodgeDir * dodgeSpeed * push + VEC_UP * verticalVelocity;
}

}  // namespace Qel
