/*
 * Follows the event system's selection with a cursor on a canvas of its own. SetSelectedObject
 * only passes the choice to the event system; FollowSelection then picks it up, records it in
 * _selectedObject and works out the cursor's target. OnFrame glides towards that target. Whether
 * the canvas is enabled doubles as state: it decides if a lost selection is restored.
 */
#include "game/core/ui/UINavManager.h"

#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/player/input/QELInput.h"

namespace Qel {
namespace {

constexpr float DEBOUNCE_TIME = 0.05f;  // seconds
constexpr float CURSOR_RATE = 20;       // of the way left, each second
constexpr float MAX_CURSOR_STEP = 0.8f;
constexpr float SMALLEST_MOVE = 0.00001f;
constexpr int BOTTOM_RIGHT = 3;

/// A disabled one does not follow the window's size.
const Canvas* FirstEnabledCanvas(const Object& root) {
  const std::vector<Canvas*> canvases = root.GetAllInChildren<Canvas>();
  const auto found = std::ranges::find_if(canvases, &Canvas::IsEnabled);
  return found == canvases.end() ? nullptr : *found;
}

void Link(Selectable* from, NavDirection direction, Selectable* to) {
  if (from) from->SetLink(direction, to);
}

}  // namespace

void UINavManager::Describe(Type<UINavManager>& type) {
  type.Field("canvas", &UINavManager::canvas, Required)
      .Field("cursor", &UINavManager::cursor, Required)
      .Operation("SetSelectedObject", &UINavManager::SelectRemembering)
      .Operation("UnSelect", &UINavManager::UnSelect)
      .Operation("GoBackToPreviousSelection", &UINavManager::GoBackToPreviousSelection)
      .Operation("ShowCursor", &UINavManager::ShowCursor);
}

bool UINavManager::PreventMultipleButtonPress() {
  // An ignored press does not restart the interval: of presses at 1.00, 1.03 and 1.06 seconds, the
  // second is dropped and the third counts. The time is static, so the callers share one interval.
  if (Time::Now() - _lastButtonPress < DEBOUNCE_TIME) return true;
  _lastButtonPress = Time::Now();
  return false;
}

void UINavManager::SetRightNavigation(Selectable* from, Selectable* to) {
  Link(from, NavDirection::Right, to);
}

void UINavManager::SetLeftNavigation(Selectable* from, Selectable* to) {
  Link(from, NavDirection::Left, to);
}

void UINavManager::SetUpNavigation(Selectable* from, Selectable* to) {
  Link(from, NavDirection::Up, to);
}

void UINavManager::SetDownNavigation(Selectable* from, Selectable* to) {
  Link(from, NavDirection::Down, to);
}

void UINavManager::SetSelectedObject(Object* target, bool updatePrevious) {
  // Returning here leaves the previous selection untouched as well. A null target goes on, clears
  // the selection and hides the cursor.
  if (target && !target->IsActive()) return;
  if (updatePrevious) _previousSelectedObject = _selectedObject;
  EventSystem::Select(target);
  ShowCursor(target != nullptr);
}

void UINavManager::SetSelectedObject(Object* target, float delay) {
  // Whether the target is active is judged when the delay ends, so one that is still inactive now
  // can be named.
  QELUtils::Invoke(*this, delay, [this, later = Ref(target)] { SelectRemembering(later); });
}

void UINavManager::UnSelect() { SetSelectedObject(nullptr, false); }

void UINavManager::GoBackToPreviousSelection() {
  // Read first, as the call below overwrites the field with the selection being left. Going back
  // twice therefore returns to where it began, once FollowSelection has recorded the first step.
  Object* previous = _previousSelectedObject;
  SetSelectedObject(previous, true);
  Log::Info("Going back to previous selection: {}", previous ? previous->Name() : "");
}

void UINavManager::ShowCursor(bool show) {
  if (IsCursorVisible() == show) return;
  canvas->SetEnabled(show);
  if (show) {
    // The wait gives FollowSelection time to set the target. The cursor then jumps there instead
    // of gliding in from where it was last shown.
    QELUtils::InvokeAfterFrames(*this, 1, [this] {
      if (_selectedObject) cursor->SetLocalPosition({_targetPos, 0});
    });
  }
  // The press that changed the menu must not act again.
  QELInput::SkipFrame();
}

bool UINavManager::IsCursorVisible() const { return canvas && canvas->IsEnabled(); }

Vec2 UINavManager::GetSelectionCornerRelativePosition() const {
  UIRect* rect = _selectedObject ? _selectedObject->Get<UIRect>() : nullptr;
  const Canvas* space = rect ? FirstEnabledCanvas(_selectedObject->Root()) : nullptr;
  if (!space) return QELInput::GetPointerPos();
  return space->GetObject().InverseTransformPoint(rect->WorldCorners()[BOTTOM_RIGHT]);
}

Vec2 UINavManager::GetSelectionWorldPosition() const {
  UIRect* rect = _selectedObject ? _selectedObject->Get<UIRect>() : nullptr;
  return rect ? Vec2(rect->WorldCenter()) : QELInput::GetPointerPos();
}

void UINavManager::OnCreate() {
  navManager = this;
  ShowCursor(false);
  _lastButtonPress = Time::Now();
}

/// A control that its scroll list has carried out of view, where the cursor would cover whatever
/// stands above or below the list. Which list that is, is found again only when the tree changes.
bool UINavManager::IsScrolledAway(const Object& selected) {
  // The place holds plain pointers, so the change count is compared before rect and view are used.
  if (_scroll.selected != &selected || _scroll.treeChanges != Object::TreeChanges()) {
    const ClipRect* clip = selected.GetInParents<ClipRect>();
    _scroll = {&selected, Object::TreeChanges(), selected.Get<UIRect>(),
               clip ? clip->GetObject().Get<UIRect>() : nullptr};
  }
  UIRect* rect = _scroll.rect;
  UIRect* view = _scroll.view;
  if (!rect || !view) return false;
  const auto corners = view->WorldCorners();
  const Vec2 center(rect->WorldCenter()), low(corners[0]), high(corners[2]);
  // Only the centre counts: in a view from 100 to 400, a control centred at 390 keeps the cursor
  // even if partly cut off, and one at 420 loses it.
  return center.y < std::min(low.y, high.y) || center.y > std::max(low.y, high.y);
}

void UINavManager::OnFrame() {
  // Only the cursor object is switched, not its canvas, so IsCursorVisible stays true and the
  // selection is still followed while scrolled away.
  if (_selectedObject) cursor->SetActive(!IsScrolledAway(*_selectedObject));
  if (_selectedObject) {
    // At 60 frames a second the step is about 0.33 of the way left. A frame of 0.1 seconds would
    // give 2 and is held to 0.8, so the cursor does not overshoot.
    const float step = Clamp(Time::RealDelta() * CURSOR_RATE, 0.0f, MAX_CURSOR_STEP);
    cursor->SetLocalPosition(Lerp(cursor->LocalPosition(), {_targetPos, 0}, step));
  }
  FollowSelection();
}

void UINavManager::FollowSelection() {
  if (!EventSystem::Selected()) {
    // A selection lost while the cursor shows, as by a click on nothing, is put back below.
    // UnSelect hides the cursor, which is what keeps its clearing from being undone here.
    if (!_selectedObject || !_selectedObject->IsActive() || !IsCursorVisible()) {
      return ShowCursor(false);
    }
    // Restoring is no new choice, so the previous selection is kept.
    SetSelectedObject(_selectedObject, false);
  }
  Object* selected = EventSystem::Selected();
  if (!selected) return;  // a listener may have cleared it again
  const Vec2 position = selected->Position();
  // The position is compared too, so that a control that moves while selected takes the cursor
  // along.
  if (selected == _selectedObject.Get() && Distance(position, _lastButtonPos) < SMALLEST_MOVE)
    return;
  _selectedObject = selected;
  _lastButtonPos = position;
  _targetPos = GetSelectionCornerRelativePosition();
}

}  // namespace Qel
