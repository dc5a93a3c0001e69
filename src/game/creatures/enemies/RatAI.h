// Crouches near its prey, and then leaps in an arc that peaks above it.
#pragma once

#include "game/creatures/enemies/EnemyBase.h"

namespace Qel {

class RatAI : public EnemyBase {
 public:
  static void Describe(Type<RatAI>& type);
  void OnFrame() override;

 private:
  enum class JumpState { NotJumping, PreparingJump, InAir };

  Vec3 GetDesiredVelocity() override;
  Routine CrouchAndLeap();
  void Leap();
  void RpcJump();
  void RpcLand();

  float jumpRange = 2;
  float maxJumpSpeed = 10;  // over the ground
  AudioEvent prepareJumpSoundEvent;
  AudioEvent jumpSoundEvent;
  AudioEvent landSoundEvent;

  JumpState _jumpState = JumpState::NotJumping;
  Vec3 jumpDir = VEC_ZERO;  // at full speed
  float canJumpTime = 0;
};

}  // namespace Qel
