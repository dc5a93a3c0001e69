// What the player is doing this frame: named actions, whatever device they come from, and the
// pointers, keys and text that the interface needs beside them.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Service.h"
#include "engine/input/Bindings.h"
#include "engine/platform/PlatformEvent.h"

namespace Qel {

/// A finger, or the mouse with its left button. Only the mouse moves without being down.
struct PointerEvent {
  static constexpr int MOUSE = -1;

  int pointer;
  PointerPhase phase;
  Vec2 position;  // pixels from the bottom left corner
  Vec2 delta;
};

struct Gamepad {
  int id;
  std::string name;
};

/// An action named once, for code that asks for it every frame: it is then found by its place in a
/// list rather than by its name. An unknown name throws when the action is first asked for.
class InputAction {
 public:
  explicit InputAction(std::string_view name);
  const std::string& Name() const;

 private:
  friend class Input;
  size_t _index;
};

class Input : public Service<Input> {
 public:
  Input();

  // Actions, by their names in content/input.yaml; an unknown name throws. A quick tap is both
  // pressed and released in one frame.

  static bool WasPressed(std::string_view action);
  /// Only the rows that push the axis the one way: "-UIVertical" is down, "UIVertical" up. So a tap
  /// of an arrow key that is over before the frame ends still gives its direction.
  static bool WasPushed(std::string_view direction);
  static bool WasReleased(std::string_view action);
  static bool IsHeld(std::string_view action);
  /// -1..1, though a fast mouse goes beyond. Keys ease in and out.
  static float Axis(std::string_view action);
  static float RawAxis(std::string_view action);
  static bool WasPressed(const InputAction& action) { return ActionOf(action).wasPressed; }
  static bool WasReleased(const InputAction& action) { return ActionOf(action).wasReleased; }
  static bool IsHeld(const InputAction& action) { return ActionOf(action).isHeld; }
  static float Axis(const InputAction& action) { return AxisOf(ActionOf(action)); }
  static float RawAxis(const InputAction& action) { return RawAxisOf(ActionOf(action)); }

  /// The controller that on-screen buttons press, by the `virtual` ids of content/input.yaml.
  static void SetVirtualButton(int id, bool isDown);

  // Keyboard

  static bool WasPressed(Key key) { return Get()._pressed.contains(key); }
  static bool IsHeld(Key key) { return Get().Level(key) > 0; }
  /// What was typed this frame, as in TextEvent.
  static const std::string& TypedText() { return Get()._typedText; }

  // Mouse and touch

  /// The first finger counts as the left button.
  static bool WasPressed(MouseButton button);
  static bool IsHeld(MouseButton button);
  /// Where the mouse or a finger was last.
  static Vec2 PointerPosition() { return Get()._pointerPosition; }
  /// This frame's, in order.
  static const std::vector<PointerEvent>& PointerEvents() { return Get()._pointerEvents; }
  static float Wheel() { return Get()._wheel; }
  /// A captured mouse is hidden and is no pointer; only then do its motion and buttons drive
  /// actions. Gameplay captures it and menus let it go.
  static void CaptureMouse(bool capture);
  static bool IsMouseCaptured() { return Get()._isMouseCaptured; }

  // Other devices

  static const std::vector<Gamepad>& Gamepads() { return Get()._gamepads; }
  static Event<>& OnGamepadsChanged() { return Get()._onGamepadsChanged; }
  /// As in AccelerationEvent; zero without a sensor.
  static Vec3 Acceleration() { return Get()._acceleration; }

  // Remapping

  static Bindings& GetBindings() { return Get()._bindings; }
  /// The first control of that device that drives the action; "-MoveX" asks for the negative way.
  static std::optional<Control> BoundControl(std::string_view action, InputDevice device);
  /// The next control pressed on the device is assigned to that row of the bindings, and does
  /// nothing else. Meanwhile no action reacts. Escape gives up, as do a few seconds of waiting.
  static void BeginRebind(int row, InputDevice device);
  static void CancelRebind();
  static bool IsRebinding() { return Get()._rebind.has_value(); }
  /// Raised however it ended.
  static Event<>& OnRebindEnded() { return Get()._onRebindEnded; }

  /// Begins a frame with what the system has sent since the last.
  void Update(const std::vector<PlatformEvent>& events);

 private:
  struct Action {
    std::vector<int> rows;
    float analog = 0;
    float digital = 0;
    float easedDigital = 0;
    bool isHeld = false;
    bool wasPressed = false;
    bool wasReleased = false;
    std::array<bool, 2> isPushed{};   // positive, negative
    std::array<bool, 2> wasPushed{};  // went held this frame
  };
  struct Rebind {
    int row;
    InputDevice device;
    float deadline;  // real time
  };

  static const Action& ActionNamed(std::string_view name);
  static const Action& ActionOf(const InputAction& action);
  static float AxisOf(const Action& state);
  static float RawAxisOf(const Action& state);

  void ForgetLastFrame();
  void Handle(const FocusEvent& event);
  void Handle(const KeyEvent& event);
  void Handle(const TextEvent& event);
  void Handle(const MouseMoveEvent& event);
  void Handle(const MouseButtonEvent& event);
  void Handle(const WheelEvent& event);
  void Handle(const TouchEvent& event);
  void Handle(const PadConnectionEvent& event);
  void Handle(const PadEvent& event);
  void Handle(const AccelerationEvent& event);
  void MovePointer(int pointer, PointerPhase phase, Vec2 position);
  void CancelPointer(int pointer);
  void RefreshPadControl(PadControl control);

  float Level(Control control) const;
  void SetLevel(Control control, float level);
  void SetOpposedLevels(MouseControl positive, MouseControl negative, float value);
  bool OfferToRebind(Control control);
  float Drive(Control control) const;
  /// Given a control, only the actions that it is bound to: the others cannot have changed. A
  /// frame ends with all of them when something besides a level has changed what drives them.
  void RefreshActions(std::optional<Control> changed = std::nullopt);
  void RefreshAction(Action& action);
  /// Each action once, from the bindings as they stand.
  const std::vector<Action*>& ActionsBoundTo(Control control);

  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  Bindings _bindings;
  // Code asks for actions by name many times a frame.
  std::unordered_map<std::string, Action, NameHash, std::equal_to<>> _actions;
  // The actions that each name was last asked for by, which spares the search a hash.
  struct Recent {
    const std::string* name = nullptr;
    Action* action = nullptr;
  };
  static constexpr size_t RECENT_SLOTS = 256, RECENT_PROBES = 4;
  std::array<Recent, RECENT_SLOTS> _recent{};
  std::vector<const Action*> _byIndex;  // by the place of each InputAction, once asked for
  std::map<Control, std::vector<Action*>> _boundTo;
  int _boundSeen = -1;  // the bindings' changes that _boundTo was made from

  std::map<Control, float> _levels;
  std::array<std::vector<float>, 3> _levelByIndex;  // the same, by kind and index, to be read fast
  std::set<Control> _pressed;
  std::set<Control> _muted;  // drive no action until they have been let go
  std::map<std::pair<int, PadControl>, float> _padLevels;
  std::set<int> _virtualButtons;
  std::vector<std::pair<int, bool>> _virtualChanges;

  std::map<int, Vec2> _pointersDown;
  std::vector<PointerEvent> _pointerEvents;
  Vec2 _pointerPosition{0, 0};
  Vec2 _mousePosition{0, 0};
  Vec2 _mouseTravel{0, 0};
  float _wheel = 0;
  bool _isMouseCaptured = false;
  float _focusClickDeadline = 0;  // real time
  bool _areActionsStale = true;   // by a mute, a capture or a rebinding since the last refresh
  int _bindingsSeen = -1;         // the bindings' changes as of then

  std::string _typedText;
  Vec3 _acceleration = VEC_ZERO;
  std::vector<Gamepad> _gamepads;
  Event<> _onGamepadsChanged;
  std::optional<Rebind> _rebind;
  Event<> _onRebindEnded;
};

}  // namespace Qel
