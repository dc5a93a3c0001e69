// What a player can press: keys, mouse buttons and the parts of a gamepad.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Qel {

/// A place on the keyboard, by its USB usage number: W is the same key on every layout. Keys that
/// have no name here still arrive under their number.
// clang-format off
enum class Key {
  A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
  Return, Escape, Backspace, Tab, Space,
  F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Home = 74, PageUp, Delete, End, PageDown, Right, Left, Down, Up,
  KeypadDivide = 84, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
  Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, Keypad0,
  LeftControl = 224, LeftShift, LeftAlt, LeftSystem, RightControl, RightShift, RightAlt,
};

enum class MouseButton { Left, Right, Middle };

/// Each reads 0..1, so a stick is four of them.
enum class PadControl {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight, LeftTrigger, RightTrigger,
  LeftStickRight, LeftStickLeft, LeftStickUp, LeftStickDown,
  RightStickRight, RightStickLeft, RightStickUp, RightStickDown,
};
// clang-format on

/// Such as "Space" or "Left Shift"; empty for a key without a name.
std::string KeyName(Key key);
std::optional<Key> KeyNamed(const std::string& name);

}  // namespace Qel
