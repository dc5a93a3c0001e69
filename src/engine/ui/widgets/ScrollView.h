// Moves a long rectangle inside its parent, by dragging or with the wheel. The content's anchored y
// is 0 at the top of a list and grows as it scrolls down.
#pragma once

#include "engine/ui/UIElement.h"
#include "engine/ui/UIListeners.h"

namespace Qel {

class ScrollView : public UIElement, public IDragListener, public IWheelListener {
 public:
  static void Describe(Type<ScrollView>& type);

  UIRect& GetContent() const { return *content; }
  /// Scrolls another of its children from where that one stands.
  void SetContent(UIRect& newContent) {
    content = &newContent;
    _velocity = 0;
  }
  /// 0 at the top or the left, 1 at the other end.
  float Progress() const;
  void SetProgress(float progress);
  void StopMovement() { _velocity = 0; }

  void OnLateFrame() override;
  void OnDisable() override;
  void OnBeginDrag(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void OnEndDrag(const Pointer&) override { _isDragging = false; }
  void OnWheel(float amount) override;

 private:
  /// How far the content is scrolled from its start, and how far it can be.
  float Offset() const;
  float Range() const;
  void ScrollTo(float offset);
  void ShowThumb();

  Ref<UIRect> content;
  bool horizontal = false;
  Ref<UIRect> thumb;  // travels in its parent, which is hidden while everything is in view

  bool _isDragging = false;
  float _draggedThisFrame = 0;
  float _velocity = 0;  // units a second
};

}  // namespace Qel
