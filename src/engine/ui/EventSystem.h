// Brings the pointers, keys and gamepads to the interface, and holds its one selection.
#pragma once

#include <memory>

#include "engine/base/Service.h"
#include "engine/ui/UIListeners.h"
#include "engine/world/Object.h"

namespace Qel {

class EventSystem : public Service<EventSystem> {
 public:
  EventSystem();
  ~EventSystem();

  /// Null when there is none. One that has become inactive is dropped on the next frame.
  static Object* Selected() { return Get()._selected; }
  static void Select(Object* object);
  /// While off, keys and gamepads neither move the selection nor submit.
  static void SetNavigationEnabled(bool enabled) { Get()._isNavigationEnabled = enabled; }

  /// The frontmost graphic that blocks the pointer at a screen point, or null.
  static Object* ObjectAt(Vec2 point);
  static bool IsPointerOverInterface();

  void Update();

 private:
  class Pointers;

  void UpdateNavigation();
  std::optional<NavDirection> TakeMove();

  std::unique_ptr<Pointers> _pointers;
  Ref<Object> _selected;
  bool _isNavigationEnabled = true;
  std::optional<NavDirection> _heldDirection;
  float _nextRepeat = 0;  // real time
  bool _isMoving = false;
  /// Held since before something other than a move chose the selection: it waits to be let go.
  std::optional<NavDirection> _spentDirection;
};

}  // namespace Qel
