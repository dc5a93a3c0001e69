// Which controls drive which actions: the defaults of content/input.yaml, under the changes that
// the player has made, which are kept in the preferences.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Controls.h"

namespace Qel {

class Node;

/// The columns of the remapping screen. The mouse belongs to the keyboard.
enum class InputDevice { Keyboard, Gamepad };

// clang-format off
enum class MouseControl {
  LeftClick, RightClick, MiddleClick, WheelUp, WheelDown, MouseRight, MouseLeft, MouseUp, MouseDown,
};
// clang-format on

/// One thing that can be pressed or pushed one way.
struct Control {
  enum class Kind { Key, Mouse, Pad };

  Control(Key key) : kind(Kind::Key), index(static_cast<int>(key)) {}
  Control(MouseControl mouse) : kind(Kind::Mouse), index(static_cast<int>(mouse)) {}
  Control(PadControl pad) : kind(Kind::Pad), index(static_cast<int>(pad)) {}
  static std::optional<Control> Named(const std::string& name, InputDevice device);

  InputDevice Device() const {
    return kind == Kind::Pad ? InputDevice::Gamepad : InputDevice::Keyboard;
  }
  /// As content spells it and the player reads it: "Space", "Left Click", "Right Trigger".
  std::string Name() const;
  auto operator<=>(const Control&) const = default;

  Kind kind;
  int index;
};

/// A button action, or one direction of an axis: a row of the remapping screen.
struct Binding {
  const std::vector<Control>& On(InputDevice device) const {
    return controls[static_cast<size_t>(device)];
  }
  std::vector<Control>& On(InputDevice device) { return controls[static_cast<size_t>(device)]; }
  /// The text key of the row's caption.
  std::string LabelKey() const { return "input_" + name; }

  std::string name;
  std::string action;
  bool isNegative = false;
  /// Two rows may share a control only when they share no situation. A row without any is fixed:
  /// the remapping screen leaves it out.
  std::vector<std::string> situations;
  std::array<std::vector<Control>, 2> controls;
  std::optional<int> virtualButton;
};

class Bindings {
 public:
  /// Stored changes that make no sense are dropped with a warning.
  explicit Bindings(const Node& defaults);

  const std::vector<Binding>& Rows() const { return _rows; }
  /// The indices of the rows that the player may change.
  std::vector<int> RemappableRows() const;
  /// Makes it the row's first control on its device. A row that it would clash with gets the
  /// replaced control in exchange.
  void Assign(int row, Control control);
  void ResetToDefaults();
  /// Rises with each change of the rows.
  int Changes() const { return _changes; }

 private:
  void Restore(Binding& row, InputDevice device);
  void Store(const Binding& row, InputDevice device);

  std::vector<Binding> _defaults;
  std::vector<Binding> _rows;
  int _changes = 0;
};

}  // namespace Qel
