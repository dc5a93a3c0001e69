// Parked, as during a load: the motor is off and input does nothing. Only the bear leaves it.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateInactive : public PlayerStateBase {
 public:
  explicit PlayerStateInactive(PlayerStateMachine& machine) : PlayerStateBase(machine, false) {}

  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateDirection(Vec2& direction) override { direction = Vec2(0); }
  void UpdateAdditionalForce(Vec2& force, Vec3&, float) override { force = Vec2(0); }

 private:
  void ShowIdle(bool hasShadow);
};

}  // namespace Qel
