// A ghost bear that shows a move. The clip on its object carries it about, and that clip's events
// choose its poses and fade it.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class AnimationPlayer;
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

  /// The material's property that the ghost fades by.
  static constexpr const char* ShaderRimIntensity = "_RimIntensity";

 private:
  // The bear's own animator is on the model, a child; the clip that carries it about is here.
  Animator& GetPlayerAnimator();
  AnimationPlayer& GetMovementAnimation();
  void FadeTo(float opacity);

  std::shared_ptr<Material> material;  // its rim light is all that shows of it
  float startOpacity = 0;

  float _fadeDuration = 0.2f;  // seconds between two poses
  Ref<Animator> _playerAnimator;
  Ref<AnimationPlayer> _movementAnimation;
  RoutineHandle _switch;
};

}  // namespace Qel
