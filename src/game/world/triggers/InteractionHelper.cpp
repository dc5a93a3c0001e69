/*
 * Shows and hides a prompt by scaling it, and keeps it turned like the main camera. The object's
 * active state doubles as the record of whether it is visible, so it starts inactive and is
 * switched off again only when the shrinking tween completes.
 */
#include "game/world/triggers/InteractionHelper.h"

#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/player/input/QELInput.h"

namespace Qel {
namespace {

constexpr float GROW_DURATION = 0.4f;
constexpr float SHRINK_DURATION = 0.2f;

}  // namespace

void InteractionHelper::Describe(Type<InteractionHelper>& type) {
  type.Field("touchscreenIcon", &InteractionHelper::touchscreenIcon, Required)
      .Field("gamepadIcon", &InteractionHelper::gamepadIcon, Required)
      .Operation("ShowActionHelper", &InteractionHelper::ShowActionHelper);
}

void InteractionHelper::OnCreate() {
  // Only x is kept, so the prompt is expected to have the same scale on all axes. It must be read
  // before a tween changes it.
  _startScale = GetObject().LocalScale().x;
  GetObject().SetActive(false);
}

void InteractionHelper::OnLateFrame() {
  if (const Camera* camera = Camera::Main())
    GetObject().SetRotation(camera->GetObject().Rotation());
}

void InteractionHelper::ShowActionHelper(bool show) {
  if (show == IsVisible()) return;
  if (show) {
    Grow();
  } else if (!_isShrinking) {  // chests and signs ask on every step, which must not start it over
    Shrink();
  }
}

void InteractionHelper::Grow() {
  _isShrinking = false;
  Tweens::Kill(GetObject());
  GetObject().SetActive(true);
  Tweens::Scale(GetObject(), _startScale, GROW_DURATION).From(VEC_ZERO).SetEase(Ease::OutBack);

  // The icon is chosen each time the prompt appears; a change of input mode while it is showing
  // does not swap it.
  const bool hasGamepad = QELInput::HasGamepad(QELInput::GetCurrentInputMode());
  gamepadIcon->SetActive(hasGamepad);
  touchscreenIcon->SetActive(!hasGamepad);
}

void InteractionHelper::Shrink() {
  // This stays set after the prompt is hidden, until the next Grow clears it.
  _isShrinking = true;
  Tweens::Kill(GetObject());
  Tweens::Scale(GetObject(), 0.0f, SHRINK_DURATION)
      .SetEase(Ease::OutCubic)
      .OnComplete(this, [this] { GetObject().SetActive(false); });
}

}  // namespace Qel
