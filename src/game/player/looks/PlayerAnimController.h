// Plays a bear's clips and effects.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class EmoteData;
class PlayerBearController;

class PlayerAnimController : public QelBehaviour {
 public:
  void SetPlayer(PlayerBearController&) {}
  void PlayAnim(const std::string& state, bool /*canLoopToSelf*/) { _currentState = state; }
  void PlayAnimSmooth(const std::string& state, float /*time*/) { _currentState = state; }
  void PlayAnimWithTransition(const std::string& state, const std::string& /*nextState*/,
                              float /*exitTime*/, float /*startSmoothing*/,
                              float /*exitSmoothing*/) {
    _currentState = state;
  }
  void CancelTransition() {}
  const std::string& GetState() const { return _currentState; }
  void SetAnimatorSpeedParameter(float) {}
  void SetAnimatorPlaybackSpeed(float) {}
  void FreezeAnimator(bool) {}
  bool ShouldUseKickAnimation() const { return false; }
  void PlayIdleAnimation(int) {}
  void PlayEmote(const EmoteData&) {}
  bool IsPlayingEmote() const { return false; }
  void SnapToDefaultPose() {}
  void PlayJumpParticles(Vec3 /*positionOffset*/, Quat /*rotationOffset*/) {}
  void PlayStompImpactParticles(Vec3 /*positionOffset*/) {}
  void PlayStompBoostParticles() {}
  void PlayStarsParticles(Vec3 /*position*/) {}
  void UpdateRunClouds(float) {}

  Ref<Object> root, head, leftFoot, rightFoot;
  bool canUseIdleAnimTransitions = true;

 private:
  std::string _currentState;
};

}  // namespace Qel
