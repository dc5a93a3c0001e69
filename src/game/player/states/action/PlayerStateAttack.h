// A punch or a kick, on the run. A jump in the middle of it is a long jump.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateAttack : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateState(float deltaTime) override;
  void UpdateDesiredVelocity(Vec3& velocity, float deltaTime) override;
  float GetDesiredAnimatorSpeedParameter(float deltaTime) const override;

  void CancelAttack();

 private:
  Routine Swing();

  RoutineHandle _attackRoutine;
};

}  // namespace Qel
