// The flight out of a cannon, which has already given the bear its push. It ends as a long jump
// does.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateFired : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateState(float deltaTime) override;
  void UpdateDesiredVelocity(Vec3& velocity, float deltaTime) override;
  void OnAnimationUpdate() override;
};

}  // namespace Qel
