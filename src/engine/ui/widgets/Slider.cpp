/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle.
 * Dragging and sideways moves end in SetValue, which leaves the clamping and drawing to
 * SetValueWithoutNotify and raises the event only if the stored value changed.
 */
#include "engine/ui/widgets/Slider.h"

#include "engine/ui/Canvas.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr float STEP_FRACTION = 0.1f;  // of the range, for a move, unless the numbers are whole

}  // namespace

void Slider::Describe(Type<Slider>& type) {
  type.Extends<Selectable>()
      .Field("value", &Slider::value)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("fill", &Slider::fill)
      .Field("handle", &Slider::handle)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Operation("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float wanted) {
  const float before = value;
  SetValueWithoutNotify(wanted);
  // Compared after rounding and clamping: with whole numbers, going from 1 to a wanted 1.4 raises
  // nothing.
  if (value != before) onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float wanted) {
  // Clamping comes last, so that rounding cannot lead out of the range.
  value = Clamp(wholeNumbers ? Round(wanted) : wanted, minValue, maxValue);
  const float along = NormalizedValue();
  if (fill) fill->SetAnchors(fill->AnchorMin(), {along, fill->AnchorMax().y});
  if (handle) handle->SetAnchors({along, handle->AnchorMin().y}, {along, handle->AnchorMax().y});
}

void Slider::SetRange(float min, float max) {
  minValue = min;
  maxValue = max;
  // Fits the old value into the new range: 8 becomes 5 in 0 to 5, and listeners hear of it.
  SetValue(value);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  SetValueWithoutNotify(value);
}

void Slider::OnPointerDown(const Pointer& pointer) {
  Selectable::OnPointerDown(pointer);
  // A press counts as a drag at once, so the value jumps to the pointer.
  OnDrag(pointer);
}

void Slider::OnDrag(const Pointer& pointer) {
  if (!IsUsable()) return;
  UIRect& track = handle ? *handle->ParentRect() : fill ? *fill->ParentRect() : GetRect();
  Canvas& canvas = *GetObject().GetInParents<Canvas>();
  const auto point = canvas.ScreenToLocal(track.GetObject(), pointer.position);
  // A press on the label beside the track only selects.
  const auto pressed = canvas.ScreenToLocal(track.GetObject(), pointer.pressPosition);
  const Rect& rect = track.LocalRect();
  // Tested by where the press began, so a drag may run past the left end. With a handle 20 wide, a
  // press 15 left of the track still counts.
  if (!point || !pressed || pressed->x < rect.min.x - (handle ? handle->Size().x : 0)) return;
  // On a track from 0 to 200, x = 50 gives 2.5 in a range of 0 to 10.
  SetValue(Lerp(minValue, maxValue, InverseLerp(rect.min.x, rect.Max().x, point->x)));
}

void Slider::OnMove(NavDirection direction) {
  const float way = VectorOf(direction).x;
  // Vertical moves lead on to a neighbour, and so do sideways ones while the slider is not usable.
  if (way == 0 || !IsUsable()) return Selectable::OnMove(direction);
  SetValue(value + way * (wholeNumbers ? 1 : (maxValue - minValue) * STEP_FRACTION));
}

}  // namespace Qel
