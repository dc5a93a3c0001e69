// A fast, flat jump out of an attack. It hardly steers, and no double jump follows it.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateLongJump : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  bool CanEnterState(State previousState) const override;
  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateState(float deltaTime) override;
  void UpdateDesiredVelocity(Vec3& velocity, float deltaTime) override;
  void OnPlayerBounceOnSurface() override;

 private:
  bool DoDirectInputIndicateAttemptedLongJump() const;
  bool DoBufferInputIndicateAttemptedLongJump() const;
};

}  // namespace Qel
