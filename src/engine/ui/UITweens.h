// Tweens of the interface. The component that is given is the target.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Qel::Tweens {

inline TweenOf<Vec2> MoveAnchored(UIRect& rect, Vec2 to, float duration) {
  return Property(rect, &UIRect::AnchoredPosition, &UIRect::SetAnchoredPosition, to, duration);
}

/// Along one axis (0 is x), leaving the other free.
inline TweenOf<float> MoveAnchoredAxis(UIRect& rect, int axis, float to, float duration) {
  // Reads the position afresh at each step and replaces one coordinate, so that another tween can
  // move the other axis meanwhile.
  const auto set = [&rect, axis](float value) {
    Vec2 position = rect.AnchoredPosition();
    position[axis] = value;
    rect.SetAnchoredPosition(position);
  };
  return To<float>(
      rect, [&rect, axis] { return rect.AnchoredPosition()[axis]; }, set, to, duration);
}

// Each step places the rectangle again, and those below it when its size changes. For a stretched
// one `to` is relative to the span: -20 ends 20 units short of it.
inline TweenOf<Vec2> SizeDelta(UIRect& rect, Vec2 to, float duration) {
  return Property(rect, &UIRect::SizeDelta, &UIRect::SetSizeDelta, to, duration);
}

// The starting anchors are taken when this is called, not at the first step. An easing that
// overshoots carries the anchors past their goal: from 0 to 1, a `t` of 1.1 gives 1.1.
inline Tween MoveAnchors(UIRect& rect, Vec2 min, Vec2 max, float duration) {
  return Run(rect, duration,
             [&rect, min, max, from = Anchors{rect.AnchorMin(), rect.AnchorMax()}](float t) {
               rect.SetAnchors(LerpUnclamped(from.min, min, t), LerpUnclamped(from.max, max, t));
             });
}

// Covers alpha too, so a Fade of the same graphic at the same time would write to the same value.
inline TweenOf<Color> Recolor(Graphic& graphic, Color to, float duration) {
  return Field(graphic, graphic.color, to, duration);
}

inline TweenOf<float> Fade(Graphic& graphic, float to, float duration) {
  return Field(graphic, graphic.color.a, to, duration);
}

inline TweenOf<float> Fade(CanvasGroup& group, float to, float duration) {
  return Field(group, group.alpha, to, duration);
}

inline TweenOf<float> Fill(Image& image, float to, float duration) {
  return Property(image, &Image::FillAmount, &Image::SetFillAmount, to, duration);
}

}  // namespace Qel::Tweens
