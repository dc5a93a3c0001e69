// Base of the menu windows. The open ones form a stack; one that opens takes the selection, and the
// cancel input presses the cancel button of the one that holds it.
#pragma once

#include "engine/tween/Tween.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Button;
class CanvasGroup;

class UIWindow : public QelBehaviour {
 public:
  static void Describe(Type<UIWindow>& type);
  /// The topmost open window but that one, or null.
  static UIWindow* GetLastActiveWindow(const UIWindow* excludeWindow);

  /// Showing a window that is open makes it take the focus again.
  virtual void ShowWindow(bool show);
  void ShowWindowAnimated(bool show);
  void UseRewardAnimation();
  /// Selects the default button after `delay` seconds of real time; until then nothing responds.
  void OnWindowFocused(float delay);
  bool IsWindowSelected() const;
  void GoBackToPreviousWindow();
  void CloseWindowAndGoBackToPreviousWindow();
  CanvasGroup& GetCanvasGroup();

  // A window that overrides one of these calls it.
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  Ref<Button> defaultButton;
  Ref<Button> cancelButton;
  float selectionDelay = 0.25f;  // seconds

 private:
  void TakeSelection();
  void FinishHiding();

  static inline std::vector<Ref<UIWindow>> _windowsStack;  // the top is last

  bool _isSelectionDelayRunning = false;
  Tween _hiding;
  Ref<CanvasGroup> _canvasGroup;
};

}  // namespace Qel
