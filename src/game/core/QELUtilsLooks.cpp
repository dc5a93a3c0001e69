// The helpers of QELUtils that deal in materials and animations.

#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UITweens.h"
#include "game/core/QELUtils.h"

namespace Qel::QELUtils {

bool IsTransparent(const Material& material) { return material.color.a < 0.9f; }

// An object already in the wanted state returns before Kill, so repeating a call neither cuts
// short nor replays the animation.
void SetActiveAnimated(Object& object, bool active, float duration) {
  if (object.IsActiveSelf() == active) return;
  Tweens::Kill(object);
  if (active) {
    object.SetActive(true);
    Tweens::Scale(object, VEC_ONE, duration).From(VEC_ZERO).SetEase(Ease::OutBack).InRealTime();
  } else {
    // The object stays active until the tween completes; deactivating it first would hide the
    // shrinking.
    Tweens::Scale(object, VEC_ZERO, duration)
        .SetEase(Ease::OutCubic)
        .InRealTime()
        .OnComplete(&object, [&object] { object.SetActive(false); });
  }
}

void AnimateUIPanelFromCenterToTop(Object& panel, float offsetFromTop) {
  UIRect::Of(panel).SetAnchoredPosition({0, -360});
  // Runs once the half-second pop to 1.5 is over. Its delays count from then, so the panel is back
  // at normal size after about 1.45 s and at its final height after 1.5 s.
  const auto park = [&panel, offsetFromTop] {
    Tweens::Scale(panel, VEC_ONE, 0.5f).SetDelay(0.45f).InRealTime();
    Tweens::MoveAnchoredAxis(UIRect::Of(panel), 1, offsetFromTop, 0.5f).SetDelay(0.5f).InRealTime();
  };
  Tweens::Scale(panel, 1.5f, 0.5f)
      .From(VEC_ZERO)
      .SetEase(Ease::OutBounce)
      .InRealTime()
      .OnComplete(&panel, park);
}

}  // namespace Qel::QELUtils
