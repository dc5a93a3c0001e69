// Walking in an emote.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateEmoteLoop : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void UpdateState(float) override { stateMachine.GoToNextAppropriateState(); }
  void SetEmoteLoopData(float /*newMoveSpeed*/, float /*newCameraDistance*/) {}
};

}  // namespace Qel
