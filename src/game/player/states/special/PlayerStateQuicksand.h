// Wading through quicksand. Only the model sinks; each jump struggles it up a little, and the one
// that finds it near the top leaves the ground.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateQuicksand : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateState(float deltaTime) override;
  void UpdateDesiredVelocity(Vec3& velocity, float deltaTime) override;
  float GetDesiredAnimatorSpeedParameter(float deltaTime) const override;
  void OnAnimationUpdate() override { SinkModel(_sinkHeight); }

 private:
  void SinkModel(float depth) const;

  Vec3 _lastSlopeDirection = VEC_ZERO;
  float _sinkHeight = 0;
};

}  // namespace Qel
