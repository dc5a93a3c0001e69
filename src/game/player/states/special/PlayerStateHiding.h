// Crouched without a name tag, until the player touches the controls.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateHiding : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateState(float deltaTime) override;
};

}  // namespace Qel
