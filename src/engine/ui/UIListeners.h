// What a component can hear from the interface. A pointer's events go to the nearest object, from
// the graphic under it upward, that has a listener of the kind; that object then keeps the pointer.
#pragma once

#include "engine/base/Math.h"

namespace Qel {

/// The mouse or a finger, in pixels from the bottom left of the window.
struct Pointer {
  int id = 0;
  Vec2 position{0, 0};
  Vec2 delta{0, 0};  // since its last event
  Vec2 pressPosition{0, 0};
};

class IPointerListener {
 public:
  virtual ~IPointerListener() = default;
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerDown(const Pointer&) {}
  /// Also when another object takes the pointer by dragging.
  virtual void OnPointerUp(const Pointer&) {}
  /// After the up, when that was over the pressed object.
  virtual void OnPointerClick(const Pointer&) {}
};

class IDragListener {
 public:
  virtual ~IDragListener() = default;
  virtual void OnBeginDrag(const Pointer&) {}
  virtual void OnDrag(const Pointer&) {}
  virtual void OnEndDrag(const Pointer&) {}
};

class IWheelListener {
 public:
  virtual ~IWheelListener() = default;
  /// Notches; positive is away from the player.
  virtual void OnWheel(float amount) = 0;
};

enum class NavDirection { Left, Right, Up, Down };

constexpr Vec2 VectorOf(NavDirection direction) {
  constexpr Vec2 VECTORS[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  return VECTORS[static_cast<int>(direction)];
}

/// For the components of the selected object.
class ISelectionListener {
 public:
  virtual ~ISelectionListener() = default;
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  virtual void OnMove(NavDirection) {}
  virtual void OnSubmit() {}
  virtual void OnCancel() {}
};

}  // namespace Qel
