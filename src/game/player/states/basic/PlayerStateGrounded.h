// Standing and running, and the jump that leaves the ground. Left alone, the bear fidgets and at
// last falls asleep.
#pragma once

#include "game/player/states/PlayerStateBase.h"
#include "game/player/states/basic/GroundedPose.h"

namespace Qel {

class PlayerStateGrounded : public PlayerStateBase {
 public:
  static constexpr float NORMAL_JUMP_FORCE = 10.355f;
  static constexpr float GROUND_MOVE_SPEED = 9;
  static constexpr Vec3 JUMP_PARTICLES_OFFSET{0, 0.1f, 0};

  using PlayerStateBase::PlayerStateBase;

  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateState(float deltaTime) override;
  void UpdateDesiredVelocity(Vec3& velocity, float deltaTime) override;
  float GetDesiredAnimatorSpeedParameter(float deltaTime) const override;
  void OnAnimationUpdate() override { _pose.Apply(); }

  /// Leaves the change of state to the caller.
  void DoNormalJump();
  /// Also wakes the bear.
  void ResetIdleAnimationTimers();

 private:
  void PlayArrival();
  void UpdateIdleAnimation(float deltaTime);
  void HandleIdleUpdate(float deltaTime);
  void StartSleeping();
  void StopSleeping();

  GroundedPose _pose{myPlayer};
  bool _wasMovingLastTick = false;
  float _idleDuration = 0;
  float _nextIdleEmoteTime = 0;  // of _idleDuration
  bool _isSleeping = false;
  Ref<Rigidbody> _latestRigidbodyParent;
};

}  // namespace Qel
