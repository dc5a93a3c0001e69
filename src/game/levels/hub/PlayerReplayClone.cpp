/*
 * Switches the ghost on and off, and registers by name the operations that pose and fade it. Poses
 * go to the bear's animator and fades to the material's rim property, while the clip on this
 * object is only started and stopped here. Switching either way takes one more frame to finish,
 * and that pending step is kept in one routine handle.
 */
#include "game/levels/hub/PlayerReplayClone.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/content/Assets.h"
#include "engine/render/Material.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"

namespace Qel {
namespace {

constexpr float OPACITY_FADE_DURATION = 0.5f;

}  // namespace

void PlayerReplayClone::Describe(Type<PlayerReplayClone>& type) {
  using Self = PlayerReplayClone;
  type.Field("material", &Self::material, Required)
      .Field("startOpacity", &Self::startOpacity)
      .Operation("SetCloneActive", &Self::SetCloneActive)
      .Operation("SetPlayerAnimationState", &Self::SetPlayerAnimationState)
      .Operation("SetAnimationFadingDuration", &Self::SetAnimationFadingDuration)
      .Operation("SetMaterialOpacity", &Self::SetMaterialOpacity)
      .Operation("FadeInOpacity", &Self::FadeInOpacity)
      .Operation("FadeOutOpacity", &Self::FadeOutOpacity);
}

Animator& PlayerReplayClone::GetPlayerAnimator() {
  // Inactive objects are searched too, because SetCloneActive asks for the animator before it
  // activates the ghost.
  if (!_playerAnimator) _playerAnimator = GetObject().GetInChildren<Animator>(Inactive::Include);
  return *_playerAnimator;
}

AnimationPlayer& PlayerReplayClone::GetMovementAnimation() {
  if (!_movementAnimation) _movementAnimation = &Require<AnimationPlayer>();
  return *_movementAnimation;
}

void PlayerReplayClone::SetCloneActive(bool active) {
  Animator& animator = GetPlayerAnimator();
  // Drops a step still waiting for its frame; otherwise hiding and showing again at once would let
  // the older call deactivate the ghost.
  _switch.Stop();
  if (active) {
    // Comes before activation, so that the ghost does not appear at the full opacity that
    // switching off leaves behind.
    SetMaterialOpacity(startOpacity);
    GetObject().SetActive(true);
    animator.Play("default");
    animator.SetFloat("speed", 0);
    _switch = QELUtils::InvokeAfterFrames(*this, 1, [this] { GetMovementAnimation().Play(); });
  } else {
    SetMaterialOpacity(1);
    GetMovementAnimation().Stop();
    animator.Play("Default");
    _switch = QELUtils::InvokeAfterFrames(*this, 1, [this] { GetObject().SetActive(false); });
  }
}

void PlayerReplayClone::SetPlayerAnimationState(const std::string& state) {
  Animator& animator = GetPlayerAnimator();
  animator.CrossFade(state, _fadeDuration);
  animator.SetFloat("speed", state == "run" || state == "attack" ? 1 : 0);
}

void PlayerReplayClone::SetMaterialOpacity(float opacity) {
  // A fade still running would overwrite the value set here.
  Tweens::Kill(*material);
  material->SetFloat(ShaderRimIntensity, opacity);
}

void PlayerReplayClone::FadeTo(float opacity) {
  Tweens::MaterialFloat(*material, ShaderRimIntensity, opacity, OPACITY_FADE_DURATION);
}

}  // namespace Qel
