// An X display of its own for the real program's window, with a keyboard and a mouse to press, and
// the close request that a window manager would send.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "play/Programs.h"

namespace Qel {

class VirtualDisplay {
 public:
  /// Starts a server, which logs to `logPath`. Throws when it does not come up.
  explicit VirtualDisplay(const std::string& logPath);
  ~VirtualDisplay();

  /// Such as ":93", for DISPLAY.
  const std::string& Name() const { return _name; }
  /// Types and clicks through xdotool, such as {"key", "Return"}. Throws when xdotool fails.
  void Input(const std::vector<std::string>& command) const;
  /// Asks the window of that title to close, as its close button would. False when there is none.
  bool CloseWindow(const std::string& title) const;

 private:
  std::unique_ptr<ChildProcess> _server;
  std::string _name;
  std::string _logPath;
};

}  // namespace Qel
