// What the system tells the program. Scripts and tests post the same events as real devices do.
#pragma once

#include <variant>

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

using PlatformEvent = std::variant<QuitEvent, FocusEvent, PauseEvent>;

}  // namespace Qel
