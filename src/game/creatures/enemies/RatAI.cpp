/*
 * Runs each leap through three states that are switched by remote calls. OnFrame decides when to
 * jump and when the rat has landed, but only the first reachable controller sends RpcJump or
 * RpcLand to everyone. From the crouch until RpcLand, GetDesiredVelocity moves the rat by jumpDir
 * and verticalVelocity instead of the base's chase.
 */
#include "game/creatures/enemies/RatAI.h"

#include "engine/animation/Animator.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr float LAND_VELOCITY_THRESHOLD = 0.1f;
constexpr float PREPARE_JUMP_DELAY = 0.5f;
constexpr float JUMP_DELAY_AFTER_LAND = 2;
constexpr float MIN_JUMP_HEIGHT = 2;

}  // namespace

void RatAI::Describe(Type<RatAI>& type) {
  type.Extends<EnemyBase>()
      .Field("jumpRange", &RatAI::jumpRange)
      .Field("maxJumpSpeed", &RatAI::maxJumpSpeed)
      .Field("prepareJumpSoundEvent", &RatAI::prepareJumpSoundEvent)
      .Field("jumpSoundEvent", &RatAI::jumpSoundEvent)
      .Field("landSoundEvent", &RatAI::landSoundEvent)
      .With(RemoteCall("RpcJump", &RatAI::RpcJump))
      .With(RemoteCall("RpcLand", &RatAI::RpcLand));
}

void RatAI::OnFrame() {
  EnemyBase::OnFrame();
  const bool isReady = _jumpState == JumpState::NotJumping && canJumpTime < Time::Now();
  if (isReady && IsChasingWithin(jumpRange) && IsFirstReachableController())
    Rpc(RpcTarget::All, &RatAI::RpcJump);

  // The speed test keeps the first moments of a leap, when the rat may still touch the ground but
  // is rising, from counting as a landing.
  const bool hasLanded =
      _jumpState == JumpState::InAir && IsGrounded() && verticalVelocity < LAND_VELOCITY_THRESHOLD;
  if (hasLanded && IsFirstReachableController()) Rpc(RpcTarget::All, &RatAI::RpcLand);
}

void RatAI::RpcJump() { StartRoutine(CrouchAndLeap()); }

Routine RatAI::CrouchAndLeap() {
  PostSound(prepareJumpSoundEvent);
  _jumpState = JumpState::PreparingJump;
  // Clearing the last leap's direction keeps the rat from sliding along it during the crouch.
  jumpDir = VEC_ZERO;
  animator->SetBool("jump", true);
  co_await Seconds(PREPARE_JUMP_DELAY);
  _jumpState = JumpState::InAir;
  if (!isDead) Leap();
}

void RatAI::Leap() {
  PostSound(jumpSoundEvent);
  PostWhoosh();
  const Vec3 toTarget = GetTargetPosition() - GetPosition();
  // The rise takes it to the target's height, or 2 at least, and the ground speed is set to arrive
  // at the peak. If gravity were 16, a level target 3 away would give a rise of 8, a peak after
  // 0.5 s and a ground speed of 6; one 10 away would need 20 and be held to maxJumpSpeed.
  verticalVelocity = std::sqrt(2 * gravity * std::max(toTarget.y, MIN_JUMP_HEIGHT));
  const float timeToPeak = verticalVelocity / gravity;
  const float jumpSpeed = std::min(maxJumpSpeed, Length(Horizontal(toTarget)) / timeToPeak);
  jumpDir = Euler(0, YawOf(toTarget) + HeadingWobble(Time::Now()), 0) * VEC_FORWARD * jumpSpeed;
}

void RatAI::RpcLand() {
  _jumpState = JumpState::NotJumping;
  animator->SetBool("jump", false);
  canJumpTime = Time::Now() + JUMP_DELAY_AFTER_LAND;
  if (!IsState(EnemyState::Dying)) PostSound(landSoundEvent);
}

Vec3 RatAI::GetDesiredVelocity() {
  if (_jumpState == JumpState::NotJumping) return EnemyBase::GetDesiredVelocity();
  return jumpDir + VEC_UP * verticalVelocity;
}

}  // namespace Qel
