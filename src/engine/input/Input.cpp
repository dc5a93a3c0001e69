/*
 * Gathers a frame's platform events into a level for each control and derives the state of named
 * actions from them. Update begins the frame: it forgets the last one's presses, applies queued
 * virtual buttons, handles the events, then turns mouse travel and wheel into levels. A new level
 * goes through SetLevel, which refreshes the actions bound to that control, while Drive decides
 * whether the control counts at all, given mutes, capture and rebinding. Pointers take a separate
 * path through MovePointer. Changes to the bindings are noticed by their change count.
 */
#include "engine/input/Input.h"

#include <deque>

#include "engine/base/Lists.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/platform/Window.h"
#include "engine/world/Time.h"

namespace Qel {
namespace {

constexpr float HELD_LEVEL = 0.5f;
constexpr float KEY_EASE_RATE = 8;            // of an axis, per second
constexpr float FULL_MOUSE_SPEED = 900;       // pixels a second that equal a stick at its stop
constexpr float WHEEL_NOTCH_DURATION = 0.1f;  // seconds of a stick at its stop
constexpr float REBIND_PATIENCE = 5;          // seconds
constexpr float FOCUS_CLICK_TIME = 0.3f;      // seconds after the window comes to the front

// The cast holds only while MouseButton lists its buttons in the order in which MouseControl
// begins.
MouseControl ControlOf(MouseButton button) { return static_cast<MouseControl>(button); }

bool IsMouseMotion(Control control) {
  // Controls compare by kind, then index, so this relies on the four motions standing last in
  // MouseControl.
  return control.kind == Control::Kind::Mouse && control >= MouseControl::MouseRight;
}

bool NeedsCapture(Control control) {
  return control.kind == Control::Kind::Mouse && control != MouseControl::WheelUp &&
         control != MouseControl::WheelDown;
}

/// Every name that an InputAction was made with, each once; they never move.
std::deque<std::string>& ActionNames() {
  // A deque leaves its strings in place when one is appended, which keeps the references from Name
  // valid. Being local, it is made on first use, even by an InputAction built before main.
  static std::deque<std::string> names;
  return names;
}

}  // namespace

InputAction::InputAction(std::string_view name) {
  std::deque<std::string>& names = ActionNames();
  const auto found = std::ranges::find(names, name);
  // For a new name this is the size of the list, which is the place it takes on the next line.
  _index = static_cast<size_t>(found - names.begin());
  if (found == names.end()) names.emplace_back(name);
}

const std::string& InputAction::Name() const { return ActionNames()[_index]; }

Input::Input() : _bindings(Content::Yaml("input.yaml")) {
  // Rows are kept by index because Assign and ResetToDefaults change their controls but not their
  // order. No action is added after this, so pointers into _actions stay good.
  for (int row = 0; row < Count(_bindings.Rows()); ++row) {
    _actions[_bindings.Rows()[row].action].rows.push_back(row);
  }
}

// Callers name their actions with literals, so where the name lies picks a slot, and the name
// itself decides whether the slot holds that action.
const Input::Action& Input::ActionNamed(std::string_view name) {
  Input& input = Get();
  const auto place = reinterpret_cast<uintptr_t>(name.data()) ^ name.size();
  // The mask works only while RECENT_SLOTS is a power of two. Probing wraps round: from 254 it
  // tries 254, 255, 0 and 1.
  const size_t home = (place * 0x9E3779B97F4A7C15u >> 32) & (RECENT_SLOTS - 1);
  Recent* free = nullptr;
  for (size_t probe = 0; probe < RECENT_PROBES; ++probe) {
    Recent& recent = input._recent[(home + probe) & (RECENT_SLOTS - 1)];
    if (!recent.name) {
      free = free ? free : &recent;
    } else if (*recent.name == name) {
      return *recent.action;
    }
  }
  // After a full search the result goes into the first free slot, or over the home slot if all
  // four are taken. An unknown name throws before that, so it is never remembered.
  const auto found = input._actions.find(name);
  if (found == input._actions.end()) {
    throw std::invalid_argument(fmt::format("no input action \"{}\"", name));
  }
  *(free ? free : &input._recent[home]) = {&found->first, &found->second};
  return found->second;
}

bool Input::WasPressed(std::string_view action) { return ActionNamed(action).wasPressed; }
bool Input::WasReleased(std::string_view action) { return ActionNamed(action).wasReleased; }

bool Input::WasPushed(std::string_view direction) {
  const bool isNegative = direction.starts_with('-');
  return ActionNamed(direction.substr(isNegative ? 1 : 0)).wasPushed[isNegative];
}
bool Input::IsHeld(std::string_view action) { return ActionNamed(action).isHeld; }

float Input::Axis(std::string_view action) { return AxisOf(ActionNamed(action)); }
float Input::RawAxis(std::string_view action) { return RawAxisOf(ActionNamed(action)); }

float Input::AxisOf(const Action& state) {
  // The stronger source wins and the two are not added: a stick at -0.8 beats a key eased to 0.5.
  return std::abs(state.analog) > std::abs(state.easedDigital) ? state.analog : state.easedDigital;
}

float Input::RawAxisOf(const Action& state) {
  return std::abs(state.analog) > std::abs(state.digital) ? state.analog : state.digital;
}

const Input::Action& Input::ActionOf(const InputAction& action) {
  Input& input = Get();
  if (action._index < input._byIndex.size() && input._byIndex[action._index]) {
    return *input._byIndex[action._index];
  }
  const Action& found = ActionNamed(action.Name());
  if (action._index >= input._byIndex.size()) input._byIndex.resize(action._index + 1, nullptr);
  input._byIndex[action._index] = &found;
  return found;
}

// It waits for the next frame, so that those who have already read this one do not miss the press.
void Input::SetVirtualButton(int id, bool isDown) {
  Get()._virtualChanges.emplace_back(id, isDown);
}

bool Input::WasPressed(MouseButton button) {
  const auto isTouch = [](const PointerEvent& event) { return event.phase == PointerPhase::Down; };
  return Get()._pressed.contains(ControlOf(button)) ||
         (button == MouseButton::Left && std::ranges::any_of(PointerEvents(), isTouch));
}

bool Input::IsHeld(MouseButton button) {
  return Get().Level(ControlOf(button)) > 0 ||
         (button == MouseButton::Left && !Get()._pointersDown.empty());
}

void Input::CaptureMouse(bool capture) {
  Input& input = Get();
  if (std::exchange(input._isMouseCaptured, capture) == capture) return;
  input._areActionsStale = true;
  Window::Get().CaptureMouse(capture);
  // The click that closed a menu must not throw a punch.
  for (const auto& [control, level] : input._levels) {
    // Whichever way the capture changed, the control stays muted until SetLevel sees it at or
    // below HELD_LEVEL.
    if (NeedsCapture(control) && level > HELD_LEVEL) input._muted.insert(control);
  }
}

std::optional<Control> Input::BoundControl(std::string_view action, InputDevice device) {
  const bool isNegative = action.starts_with('-');
  for (const int index : ActionNamed(action.substr(isNegative ? 1 : 0)).rows) {
    const Binding& row = GetBindings().Rows()[index];
    if (row.isNegative == isNegative && !row.On(device).empty()) return row.On(device).front();
  }
  return std::nullopt;
}

void Input::BeginRebind(int row, InputDevice device) {
  Get()._rebind = Rebind{row, device, Time::Real() + REBIND_PATIENCE};
  Get()._areActionsStale = true;
}

void Input::CancelRebind() {
  Input& input = Get();
  // A successful rebind ends here as well. The state is cleared before the event is raised, so a
  // second call raises nothing, and a listener may begin another rebind.
  if (!std::exchange(input._rebind, std::nullopt)) return;
  input._areActionsStale = true;
  for (const auto& [control, level] : input._levels) {
    if (level > HELD_LEVEL) input._muted.insert(control);
  }
  input._onRebindEnded.Raise();
}

void Input::Update(const std::vector<PlatformEvent>& events) {
  ForgetLastFrame();
  if (_rebind && Time::Real() > _rebind->deadline) CancelRebind();
  if (_isMouseCaptured) CancelPointer(PointerEvent::MOUSE);

  for (const auto& [id, isDown] : std::exchange(_virtualChanges, {})) {
    if (isDown) {
      _virtualButtons.insert(id);
    } else {
      _virtualButtons.erase(id);
    }
    // Refreshing after each change, not after the loop, lets a press and release queued together
    // both register.
    RefreshActions();
  }
  for (const PlatformEvent& event : events) {
    std::visit(
        [this](const auto& known) {
          if constexpr (requires { Handle(known); }) Handle(known);
        },
        event);
  }

  const float delta = std::max(Time::RealDelta(), 1e-4f);
  // At 60 frames a second, 15 pixels in a frame are 15 / (900 / 60) = 1, a stick at its stop.
  const Vec2 push = _mouseTravel / (delta * FULL_MOUSE_SPEED);
  SetOpposedLevels(MouseControl::MouseRight, MouseControl::MouseLeft, push.x);
  SetOpposedLevels(MouseControl::MouseUp, MouseControl::MouseDown, push.y);
  // A wheel amount of 1 at 60 frames a second gives a level of 0.1 * 60 = 6 for one frame. Level
  // times duration is 0.1 seconds of full push at other frame rates too.
  SetOpposedLevels(MouseControl::WheelUp, MouseControl::WheelDown,
                   _wheel * WHEEL_NOTCH_DURATION / delta);
  const bool isRebound = std::exchange(_bindingsSeen, _bindings.Changes()) != _bindings.Changes();
  if (std::exchange(_areActionsStale, false) || isRebound) RefreshActions();

  for (auto& [name, action] : _actions) {
    // A reversed axis starts from 0 instead of easing back through the old direction.
    if (action.digital * action.easedDigital < 0) action.easedDigital = 0;
    // At 60 frames a second a step is 8 / 60, about 0.13, so a key reaches 1 on the eighth frame.
    action.easedDigital = MoveTowards(action.easedDigital, action.digital, KEY_EASE_RATE * delta);
  }
}

void Input::ForgetLastFrame() {
  for (auto& [name, action] : _actions) {
    action.wasPressed = action.wasReleased = false;
    action.wasPushed = {};
  }
  _pressed.clear();
  _pointerEvents.clear();
  _typedText.clear();
  _mouseTravel = {0, 0};
  _wheel = 0;
}

// Whatever is let go while another window has the focus is never reported.
void Input::Handle(const FocusEvent& event) {
  if (event.hasFocus) {
    _focusClickDeadline = Time::Real() + FOCUS_CLICK_TIME;
    return;
  }
  while (!_pointersDown.empty()) CancelPointer(_pointersDown.begin()->first);
  // SetLevel compares with _levels, while Level reads _levelByIndex for indices from 0 up, so both
  // must be emptied together.
  _levels.clear();
  for (std::vector<float>& levels : _levelByIndex) levels.clear();
  _muted.clear();
  _padLevels.clear();
  _virtualButtons.clear();
  // This has to follow the clearing of _levels: otherwise it would mute keys whose release is
  // never reported, and their next press would drive nothing.
  CancelRebind();
  RefreshActions();
}

void Input::Handle(const KeyEvent& event) { SetLevel(event.key, event.isDown ? 1 : 0); }
void Input::Handle(const TextEvent& event) { _typedText += event.text; }
void Input::Handle(const WheelEvent& event) { _wheel += event.amount; }
void Input::Handle(const AccelerationEvent& event) { _acceleration = event.acceleration; }

void Input::Handle(const MouseMoveEvent& event) {
  _mouseTravel += event.delta;
  if (_isMouseCaptured || event.position == _mousePosition) return;
  // MovePointer takes a hovering mouse's delta from _mousePosition, so that is updated only
  // afterwards.
  MovePointer(PointerEvent::MOUSE, PointerPhase::Move, event.position);
  _mousePosition = event.position;
}

void Input::Handle(const MouseButtonEvent& event) {
  // While rebinding, a press makes no pointer event, but a release still ends a press begun
  // earlier.
  if (event.button == MouseButton::Left && !_isMouseCaptured && !(_rebind && event.isDown)) {
    MovePointer(PointerEvent::MOUSE, event.isDown ? PointerPhase::Down : PointerPhase::Up,
                _mousePosition);
  }
  // The click that brought the window to the front, on its frame or its close button, is no punch.
  if (event.isDown && Time::Real() < _focusClickDeadline) {
    _muted.insert(ControlOf(event.button));
    _areActionsStale = true;
  }
  SetLevel(ControlOf(event.button), event.isDown ? 1 : 0);
}

void Input::Handle(const TouchEvent& event) {
  MovePointer(event.finger, event.phase, event.position);
}

void Input::Handle(const PadConnectionEvent& event) {
  std::erase_if(_gamepads, [&](const Gamepad& pad) { return pad.id == event.pad; });
  if (event.isConnected) _gamepads.push_back({event.pad, event.name});
  // The loop runs over a copy because it erases from the original. An entry goes before its
  // control is refreshed, so that another pad's level can take over.
  for (const auto& [source, level] : std::map(_padLevels)) {
    if (source.first != event.pad) continue;
    _padLevels.erase(source);
    RefreshPadControl(source.second);
  }
  _onGamepadsChanged.Raise();
}

void Input::Handle(const PadEvent& event) {
  _padLevels[{event.pad, event.control}] = event.value;
  RefreshPadControl(event.control);
}

// Every gamepad steers the one player; the firmest push wins.
void Input::RefreshPadControl(PadControl control) {
  float firmest = 0;
  for (const auto& [source, level] : _padLevels) {
    if (source.second == control) firmest = std::max(firmest, level);
  }
  SetLevel(control, firmest);
}

void Input::MovePointer(int pointer, PointerPhase phase, Vec2 position) {
  const auto down = _pointersDown.find(pointer);
  const bool wasDown = down != _pointersDown.end();
  const bool isHovering = pointer == PointerEvent::MOUSE && phase == PointerPhase::Move;
  // Moves and releases of a pointer that is not down are dropped, as after a cancel; only the
  // mouse may hover.
  if (!wasDown && !isHovering && phase != PointerPhase::Down) return;

  const Vec2 previous = wasDown ? down->second : isHovering ? _mousePosition : position;
  _pointerEvents.push_back({pointer, phase, position, position - previous});
  _pointerPosition = position;
  if (phase == PointerPhase::Up || phase == PointerPhase::Cancel) {
    _pointersDown.erase(pointer);
  } else if (wasDown || phase == PointerPhase::Down) {
    _pointersDown[pointer] = position;
  }
}

void Input::CancelPointer(int pointer) {
  const auto down = _pointersDown.find(pointer);
  if (down != _pointersDown.end()) MovePointer(pointer, PointerPhase::Cancel, down->second);
}

float Input::Level(Control control) const {
  // A negative index has no place in the vectors, so only the map holds such a control.
  if (control.index < 0) {
    const auto found = _levels.find(control);
    return found == _levels.end() ? 0 : found->second;
  }
  const std::vector<float>& levels = _levelByIndex[static_cast<size_t>(control.kind)];
  const auto index = static_cast<size_t>(control.index);
  return index < levels.size() ? levels[index] : 0;
}

// Actions follow each change at once, so that a press and its release in one frame both count.
void Input::SetLevel(Control control, float level) {
  const float previous = std::exchange(_levels[control], level);
  if (level == previous) return;
  if (control.index >= 0) {
    std::vector<float>& levels = _levelByIndex[static_cast<size_t>(control.kind)];
    const auto index = static_cast<size_t>(control.index);
    if (index >= levels.size()) levels.resize(index + 1, 0);
    levels[index] = level;
  }
  // Only crossing HELD_LEVEL is a press: going from 0.6 to 0.9 is none. The level is already
  // stored when the control is offered to a rebind, so CancelRebind finds it held and mutes it.
  if (level <= HELD_LEVEL) {
    _muted.erase(control);
  } else if (previous <= HELD_LEVEL && !OfferToRebind(control)) {
    _pressed.insert(control);
  }
  RefreshActions(control);
}

void Input::SetOpposedLevels(MouseControl positive, MouseControl negative, float value) {
  SetLevel(positive, std::max(value, 0.0f));
  SetLevel(negative, std::max(-value, 0.0f));
}

bool Input::OfferToRebind(Control control) {
  if (!_rebind) return false;
  if (control == Key::Escape) {
    CancelRebind();
  } else if (control.Device() == _rebind->device && !IsMouseMotion(control) &&
             !control.Name().empty()) {
    _bindings.Assign(_rebind->row, control);
    CancelRebind();
  }
  // The press is swallowed even when it did not fit, such as a key struck while a pad button is
  // awaited.
  return true;
}

float Input::Drive(Control control) const {
  if (_rebind || (!_muted.empty() && _muted.contains(control))) return 0;
  return NeedsCapture(control) && !_isMouseCaptured ? 0 : Level(control);
}

const std::vector<Input::Action*>& Input::ActionsBoundTo(Control control) {
  if (std::exchange(_boundSeen, _bindings.Changes()) != _bindings.Changes()) {
    _boundTo.clear();
    for (auto& [name, action] : _actions) {
      for (const int index : action.rows) {
        for (const std::vector<Control>& controls : _bindings.Rows()[index].controls) {
          for (const Control bound : controls) {
            std::vector<Action*>& actions = _boundTo[bound];
            // Actions are walked one by one, so a repeat of the same action can only be the last
            // in the list.
            if (actions.empty() || actions.back() != &action) actions.push_back(&action);
          }
        }
      }
    }
  }
  static const std::vector<Action*> NONE;
  const auto found = _boundTo.find(control);
  return found == _boundTo.end() ? NONE : found->second;
}

void Input::RefreshActions(std::optional<Control> changed) {
  if (changed) {
    for (Action* action : ActionsBoundTo(*changed)) RefreshAction(*action);
  } else {
    for (auto& [name, action] : _actions) RefreshAction(action);
  }
}

void Input::RefreshAction(Action& action) {
  action.analog = action.digital = 0;
  bool isHeld = false;
  std::array<bool, 2> isPushed{};
  for (const int index : action.rows) {
    const Binding& row = _bindings.Rows()[index];
    float analog = 0;
    // A virtual button acts as a key does: at full strength, and eased in Axis.
    float digital = row.virtualButton && _virtualButtons.contains(*row.virtualButton) ? 1 : 0;
    for (const std::vector<Control>& controls : row.controls) {
      for (const Control control : controls) {
        float& firmest = control.kind == Control::Kind::Key ? digital : analog;
        firmest = std::max(firmest, Drive(control));
      }
    }
    // Opposite rows cancel: left and right keys together give 0, yet the action counts as held.
    action.analog += row.isNegative ? -analog : analog;
    action.digital += row.isNegative ? -digital : digital;
    const bool isRowHeld = std::max(analog, digital) > HELD_LEVEL;
    isHeld |= isRowHeld;
    isPushed[row.isNegative] |= isRowHeld;
  }
  // A push is noted when a way goes from not held to held, and stays noted until ForgetLastFrame,
  // even if it ends within the frame.
  for (const int way : {0, 1}) {
    if (isPushed[way] && !action.isPushed[way]) action.wasPushed[way] = true;
  }
  action.isPushed = isPushed;
  // Pressing a second control of an action already held is no new press, and letting one go while
  // the other is held is no release.
  if (std::exchange(action.isHeld, isHeld) == isHeld) return;
  (isHeld ? action.wasPressed : action.wasReleased) = true;
}

}  // namespace Qel
