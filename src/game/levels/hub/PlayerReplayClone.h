// A ghost bear that shows a move. The clip on its object carries it about, and that clip's events
// choose its poses and fade it.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class Animator;
struct Material;

class PlayerReplayClone : public QelBehaviour {
 public:
  static void Describe(Type<PlayerReplayClone>& type);

  void SetCloneActive(bool active);
  void SetPlayerAnimationState(const std::string& state);
  void SetAnimationFadingDuration(float duration) { _fadeDuration = duration; }

  void SetMaterialOpacity(float opacity);
  void FadeInOpacity() { FadeTo(1); }
  void FadeOutOpacity() { FadeTo(0); }

 private:
  Animator& GetPlayerAnimator() const;
  void FadeTo(float opacity);

  std::shared_ptr<Material> material;  // its rim light is all that shows of it
  float startOpacity = 0;

  float _fadeDuration = 0.2f;  // seconds between two poses
  RoutineHandle _switch;
};

}  // namespace Qel
