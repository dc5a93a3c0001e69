/*
 * Opens and closes menu windows by switching their objects on and off; OnEnable and OnDisable keep
 * the shared stack in step. Taking the focus has two stages: OnWindowFocused blocks the canvas
 * group and starts a delay, then TakeSelection opens the group and hands a button to navManager.
 * An animated close stays active, and so on the stack, until FinishHiding. Closing does not pass
 * on the focus by itself; GoBackToPreviousWindow does.
 */
#include "game/core/ui/UIWindow.h"

#include <ranges>

#include "engine/base/Lists.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/ui/UINavManager.h"
#include "game/player/input/QELInput.h"

namespace Qel {
namespace {

constexpr float POP_TIME = 0.25f;  // seconds
constexpr float REWARD_POP_TIME = 0.5f;

}  // namespace

void UIWindow::Describe(Type<UIWindow>& type) {
  type.Field("defaultButton", &UIWindow::defaultButton)
      .Field("cancelButton", &UIWindow::cancelButton)
      .Field("selectionDelay", &UIWindow::selectionDelay)
      .Operation("ShowWindow", &UIWindow::ShowWindow)
      .Operation("ShowWindowAnimated", &UIWindow::ShowWindowAnimated)
      .Operation("UseRewardAnimation", &UIWindow::UseRewardAnimation)
      .Operation("OnWindowFocused", &UIWindow::OnWindowFocused)
      .Operation("GoBackToPreviousWindow", &UIWindow::GoBackToPreviousWindow)
      .Operation("CloseWindowAndGoBackToPreviousWindow",
                 &UIWindow::CloseWindowAndGoBackToPreviousWindow);
}

UIWindow* UIWindow::GetLastActiveWindow(const UIWindow* excludeWindow) {
  for (UIWindow* window : std::views::reverse(_windowsStack)) {
    if (window && window != excludeWindow) return window;
  }
  return nullptr;
}

void UIWindow::ShowWindow(bool show) {
  if (!IsAlive()) return;
  // Ends a closing animation at once. That switches the object off, so a show then enables it
  // afresh and OnEnable puts it on top of the stack.
  if (_hiding.IsRunning()) FinishHiding();
  // An open window takes the focus again but keeps its place in the stack.
  if (show && GetObject().IsActiveSelf()) return OnWindowFocused(selectionDelay);
  GetObject().SetActive(show);
}

void UIWindow::ShowWindowAnimated(bool show) {
  Object& object = GetObject();
  // A closing window is still active and would pass for shown in the next check, so its closing is
  // completed first.
  if (show && _hiding.IsRunning()) FinishHiding();
  if (object.IsActiveSelf() == show) return;
  Tweens::Kill(object);
  if (show) {
    object.SetActive(true);
    Tweens::Scale(object, 1, POP_TIME).From(VEC_ZERO).SetEase(Ease::OutBack).InRealTime();
  } else {
    // Also stops the cancel input while the window shrinks, as OnFrame asks for an interactable
    // group.
    GetCanvasGroup().interactable = false;
    _hiding = Tweens::Scale(object, 0, POP_TIME)
                  .SetEase(Ease::OutCubic)
                  .InRealTime()
                  .OnComplete(this, [this] { FinishHiding(); });
  }
}

void UIWindow::FinishHiding() {
  _hiding.Kill();
  GetObject().SetActive(false);
  GetObject().SetLocalScale(VEC_ONE);  // for a plain ShowWindow to find
  // Without a default button no focus step will do it.
  if (!defaultButton) GetCanvasGroup().interactable = true;
}

void UIWindow::UseRewardAnimation() {
  Tweens::Scale(GetObject(), 1, REWARD_POP_TIME).From(VEC_ZERO).SetEase(Ease::OutBack);
}

void UIWindow::OnWindowFocused(float delay) {
  // Without a default button the group is never blocked and nothing is selected, even if there is
  // a cancel button. A call during a running delay is dropped, so the first delay stands.
  if (!defaultButton || _isSelectionDelayRunning) return;
  _isSelectionDelayRunning = true;
  GetCanvasGroup().interactable = false;
  QELUtils::Invoke(
      *this, delay, [this] { TakeSelection(); }, false);
}

void UIWindow::TakeSelection() {
  // A window that began to close during the delay must neither respond again nor take the
  // selection.
  if (navManager && !_hiding.IsRunning()) {
    GetCanvasGroup().interactable = true;
    if (defaultButton && defaultButton->GetObject().IsActive() && defaultButton->IsInteractable()) {
      navManager->SetSelectedObject(&defaultButton->GetObject(), true);
    } else if (cancelButton) {
      navManager->SetSelectedObject(&cancelButton->GetObject(), true);
    }
  }
  // Cleared on both paths, or later requests for the focus would be dropped.
  _isSelectionDelayRunning = false;
}

bool UIWindow::IsWindowSelected() const {
  const Object* selected = navManager ? navManager->GetSelectedObject() : nullptr;
  return selected && selected->IsWithin(GetObject());
}

void UIWindow::GoBackToPreviousWindow() {
  // Excludes itself, since a window in its closing animation is still on the stack.
  if (UIWindow* previous = GetLastActiveWindow(this)) {
    previous->OnWindowFocused(previous->selectionDelay);
  } else if (navManager) {
    navManager->ShowCursor(false);
  }
}

void UIWindow::CloseWindowAndGoBackToPreviousWindow() {
  ShowWindow(false);
  GoBackToPreviousWindow();
}

CanvasGroup& UIWindow::GetCanvasGroup() {
  if (!_canvasGroup) _canvasGroup = Require<CanvasGroup>();
  return *_canvasGroup;
}

void UIWindow::OnEnable() {
  // A delay that had not run out when the window was disabled would leave this set, and the focus
  // below would be refused.
  _isSelectionDelayRunning = false;
  _windowsStack.emplace_back(this);
  OnWindowFocused(selectionDelay);
}

void UIWindow::OnDisable() { RemoveFirst(_windowsStack, Ref(this)); }

void UIWindow::OnFrame() {
  // The group is blocked during the selection delay, so a press that closed the window above does
  // not cancel this one too.
  if (QELInput::PressCancel() && cancelButton && GetCanvasGroup().interactable &&
      IsWindowSelected()) {
    cancelButton->onClick.Raise();
  }
}

}  // namespace Qel
