/*
 * Scrolls content within its parent by dragging, by wheel, by a fling or to a given progress. The
 * offset is not stored but worked out from where the content stands, and each way of moving ends
 * in ScrollTo, which keeps it between 0 and Range. OnDrag adds up the movement of a frame;
 * OnLateFrame turns it into a speed while the drag lasts, and lets that speed run down afterwards.
 */
#include "engine/ui/widgets/ScrollView.h"

#include "engine/ui/Canvas.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr float WHEEL_STEP = 70;      // units to a notch
constexpr float FRICTION = 4;         // a second
constexpr float RESTING_SPEED = 5;    // units a second
constexpr float FLING_RESPONSE = 20;  // how quickly the speed of a fling follows the finger
constexpr float SHORTEST_THUMB = 0.1f;

}  // namespace

void ScrollView::Describe(Type<ScrollView>& type) {
  type.Field("content", &ScrollView::content, Required)
      .Field("horizontal", &ScrollView::horizontal)
      .Field("thumb", &ScrollView::thumb)
      .Operation("SetProgress", &ScrollView::SetProgress);
}

float ScrollView::Offset() const {
  const Rect view = content->ParentRect()->LocalRect(), rect = content->LocalRect();
  const Vec3 place = content->GetObject().LocalPosition();
  // Vertically, this is how far the content's top lies above the view's: at 250 against 200, it is
  // scrolled by 50.
  return horizontal ? view.min.x - place.x - rect.min.x : place.y + rect.Max().y - view.Max().y;
}

// Content smaller than its view gives 0, so it cannot be scrolled away.
float ScrollView::Range() const {
  return std::max((content->Size() - content->ParentRect()->Size())[horizontal ? 0 : 1], 0.0f);
}

void ScrollView::ScrollTo(float offset) {
  // Moves by the difference, so the anchors of the content do not matter. A growing offset moves
  // it left or up.
  const float change = Clamp(offset, 0.0f, Range()) - Offset();
  content->SetAnchoredPosition(content->AnchoredPosition() +
                               (horizontal ? Vec2(-change, 0) : Vec2(0, change)));
}

float ScrollView::Progress() const { return InverseLerp(0, Range(), Offset()); }

void ScrollView::SetProgress(float progress) {
  // Otherwise a fling under way would carry the content on from the new place.
  StopMovement();
  ScrollTo(progress * Range());
}

void ScrollView::OnLateFrame() {
  const float delta = Time::RealDelta();
  const float dragged = std::exchange(_draggedThisFrame, 0);
  if (_isDragging) {
    // At 60 frames a second the speed goes a third of the way to the finger's each frame. A finger
    // held still thus brings it down, and letting go then flings little or nothing.
    if (delta > 0) _velocity = Lerp(_velocity, dragged / delta, FLING_RESPONSE * delta);
  } else {
    // The exponential makes the slowing independent of the frame rate; the speed halves in about
    // 0.17 seconds.
    _velocity *= std::exp(-FRICTION * delta);
    if (std::abs(_velocity) < RESTING_SPEED) StopMovement();
    // Runs at rest as well, which brings the content back within range if its size has changed.
    ScrollTo(Offset() + _velocity * delta);
  }
  if (thumb) ShowThumb();
}

void ScrollView::OnDisable() {
  _isDragging = false;
  StopMovement();
}

void ScrollView::OnBeginDrag(const Pointer&) {
  _isDragging = true;
  StopMovement();
}

void ScrollView::OnDrag(const Pointer& pointer) {
  Canvas& canvas = *GetObject().GetInParents<Canvas>();
  const auto from = canvas.ScreenToLocal(GetObject(), pointer.position - pointer.delta);
  const auto to = canvas.ScreenToLocal(GetObject(), pointer.position);
  if (!from || !to) return;
  const float change = horizontal ? from->x - to->x : to->y - from->y;

  // Dragging the bar moves the thumb, and so the content the other way.
  if (thumb) {
    UIRect& bar = *thumb->ParentRect();
    // Tests where the press began, so a drag that started on the bar stays one when the pointer
    // leaves it.
    const auto pressed = canvas.ScreenToLocal(bar.GetObject(), pointer.pressPosition);
    if (pressed && bar.LocalRect().Contains(*pressed)) {
      const int axis = horizontal ? 0 : 1;
      // With content of 1000 and a bar of 200, moving 10 along the bar scrolls 50. It returns
      // before _draggedThisFrame is raised, so the bar gives no fling.
      return ScrollTo(Offset() - change * content->Size()[axis] / bar.Size()[axis]);
    }
  }
  _draggedThisFrame += change;
  ScrollTo(Offset() + change);
}

void ScrollView::OnWheel(float amount) {
  StopMovement();
  ScrollTo(Offset() - amount * WHEEL_STEP);
}

void ScrollView::ShowThumb() {
  thumb->GetObject().Parent()->SetActive(Range() > 0);
  if (Range() <= 0) return;
  // The share of the content in view: 300 of 1000 leaves a range of 700 and a thumb of 0.3.
  const float length = std::max(1 - Range() / content->Size()[horizontal ? 0 : 1], SHORTEST_THUMB);
  // Vertical anchors count from the bottom, so the progress is turned over: at 0, that thumb
  // starts at 0.7 and touches the top.
  const float start = (horizontal ? Progress() : 1 - Progress()) * (1 - length);
  if (horizontal) {
    thumb->SetAnchors({start, 0}, {start + length, 1});
  } else {
    thumb->SetAnchors({0, start}, {1, start + length});
  }
}

}  // namespace Qel
