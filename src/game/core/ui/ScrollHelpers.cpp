/*
 * Keeps the selected item of a scroll view in sight and shrinks the items near its ends. Both
 * components place an item with DepthInView and compare that with the view's height.
 * AutoScrollRect reacts once to a newly selected item and, if it lies outside the middle band,
 * starts a routine that slides the content; HideScrollContent rescales the items anew each frame.
 */
#include "game/core/ui/ScrollHelpers.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

// The selection is kept between these fractions of the view's height.
constexpr float UPPER_LIMIT = 0.2f;
constexpr float LOWER_LIMIT = 0.6f;
constexpr float SCROLL_RATE = 5;  // of the way, each second

/// How far below the top of the view an item is, in canvas units.
float DepthInView(const ScrollView& view, const Object& item) {
  const float top = view.GetContent().GetObject().Parent()->Position().y;
  const float unit = view.GetObject().GetInParents<Canvas>()->GetObject().WorldScale().y;
  return unit != 0 ? (top - item.Position().y) / unit : 0;
}

}  // namespace

void AutoScrollRect::Describe(Type<AutoScrollRect>& type) {
  type.Field("viewportMargin", &AutoScrollRect::viewportMargin);
}

void AutoScrollRect::OnFrame() {
  Object* selected = EventSystem::Selected();
  if (!selected || selected == _lastSelected.Get()) return;
  ScrollView& view = Require<ScrollView>();
  UIRect& content = view.GetContent();
  if (!selected->IsWithin(content.GetObject())) return;
  // Noted before the button is checked, so an item picked with the pointer does not start a scroll
  // once the button is let go.
  _lastSelected = selected;
  // What a finger has selected must stay under it.
  if (Input::IsHeld(MouseButton::Left) || Input::WasPressed(MouseButton::Left)) return;

  const float depth = DepthInView(view, *selected), height = view.GetRect().Size().y;
  // Depth within the content, whatever the scroll. With a height of 500, the content at 100 and
  // the item at depth 450, place is 550 and the target 550 - 300 = 250, which leaves the item at
  // depth 300, the lower limit.
  const float place = content.AnchoredPosition().y + depth;
  const bool isTooHigh = depth < UPPER_LIMIT * height;
  if (!isTooHigh && depth <= LOWER_LIMIT * height) return;
  view.StopMovement();
  _scroll.Stop();
  _scroll =
      StartRoutine(SmoothScroll(isTooHigh ? std::max(0.0f, place - UPPER_LIMIT * height)
                                          : std::min(content.Size().y - height + viewportMargin,
                                                     place - LOWER_LIMIT * height)));
}

Routine AutoScrollRect::SmoothScroll(float target) {
  const Ref<UIRect> content = Require<ScrollView>().GetContent();
  const float start = content->AnchoredPosition().y;
  for (float t = 0; t < 1;) {
    t += Time::RealDelta() * SCROLL_RATE;
    content->SetAnchoredPosition({content->AnchoredPosition().x, Lerp(start, target, t)});
    co_await NextFrame();
  }
}

void HideScrollContent::Describe(Type<HideScrollContent>& type) {
  type.Field("maxChildScale", &HideScrollContent::maxChildScale)
      .Field("fadeAreaSize", &HideScrollContent::fadeAreaSize);
}

void HideScrollContent::OnFrame() {
  const ScrollView& view = Require<ScrollView>();
  const float height = view.GetRect().Size().y;
  for (Object* item : view.GetContent().GetObject().Children()) {
    const float depth = DepthInView(view, *item);
    // With a height of 400 and a fade area of 50, depth 380 gives 20 / 50 = 0.4 of the full scale.
    // Past either edge the share is negative and clamps to 0.
    const float fromEdge = depth < fadeAreaSize ? depth : height - depth;
    item->SetLocalScale(Vec3(Clamp01(fromEdge / fadeAreaSize) * maxChildScale));
  }
}

}  // namespace Qel
