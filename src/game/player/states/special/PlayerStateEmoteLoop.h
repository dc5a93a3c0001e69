// A looping emote that the bear can walk about in. Whatever ends standing on the ground ends it.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateEmoteLoop : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateState(float deltaTime) override;
  void UpdateDesiredVelocity(Vec3& velocity, float deltaTime) override;
  float GetDesiredAnimatorSpeedParameter(float deltaTime) const override;

  /// `newCameraDistance` is the camera's least distance, greatest distance and head offset; zero
  /// leaves it alone.
  void SetEmoteLoopData(float newMoveSpeed, Vec3 newCameraDistance);
  void UpdateCameraDistance() const;

 private:
  float _emoteMoveSpeed = 0;
  Vec3 _cameraDistance = VEC_ZERO;
};

}  // namespace Qel
