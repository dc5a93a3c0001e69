// Disguised as the prop that the bear has put under itself. It can run and hop; attack ends it.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStatePropHunt : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateState(float deltaTime) override;
  void UpdateDesiredVelocity(Vec3& velocity, float deltaTime) override;
};

}  // namespace Qel
