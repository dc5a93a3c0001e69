// What the system tells the program. Scripts and tests post the same events as real devices do.
#pragma once

#include <string>
#include <variant>

#include "engine/base/Math.h"
#include "engine/platform/Controls.h"

namespace Qel {

/// The window was closed, or a termination signal came.
struct QuitEvent {};

struct FocusEvent {
  bool hasFocus;
};

/// The program was minimised or sent to the background, or came back.
struct PauseEvent {
  bool isPaused;
};

struct KeyEvent {
  Key key;
  bool isDown;
};

/// UTF-8. Backspace arrives as '\b' and Return as '\n'; a held key repeats.
struct TextEvent {
  std::string text;
};

// Positions are pixels from the window's bottom left corner.

struct MouseMoveEvent {
  Vec2 position;
  Vec2 delta;  // goes on counting while the mouse is captured
};

struct MouseButtonEvent {
  MouseButton button;
  bool isDown;
};

/// In notches; positive is away from the player.
struct WheelEvent {
  float amount;
};

enum class PointerPhase { Down, Move, Up, Cancel };

struct TouchEvent {
  int finger;
  PointerPhase phase;
  Vec2 position;
};

struct PadConnectionEvent {
  int pad;
  bool isConnected;
  std::string name;
};

/// The value is 0..1, with the dead zone already taken out.
struct PadEvent {
  int pad;
  PadControl control;
  float value;
};

/// In g, along the screen's axes: x grows as the right edge dips.
struct AccelerationEvent {
  Vec3 acceleration;
};

using PlatformEvent = std::variant<QuitEvent, FocusEvent, PauseEvent, KeyEvent, TextEvent,
                                   MouseMoveEvent, MouseButtonEvent, WheelEvent, TouchEvent,
                                   PadConnectionEvent, PadEvent, AccelerationEvent>;

}  // namespace Qel
