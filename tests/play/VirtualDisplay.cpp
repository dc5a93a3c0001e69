/*
 * Runs an Xvfb server as a child process and talks to it in two ways. The server picks its own
 * display number, which the constructor reads back through a pipe and turns into the name that the
 * rest uses. Input goes through a short-lived xdotool process, while CloseWindow opens its own
 * Xlib connection. The destructor stops the server and then clears up its keymap file.
 */
#include "play/VirtualDisplay.h"

#include <stdexcept>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Qel {
namespace {

constexpr int START_PATIENCE_MS = 20'000;
constexpr double INPUT_PATIENCE = 10;  // seconds

/// The display number that the server writes once it listens.
std::string ReadDisplayNumber(int source) {
  std::string number;
  for (char digit = 0; digit != '\n';) {
    pollfd waiting{.fd = source, .events = POLLIN};
    // The patience is for one byte, not the whole number. A timeout, an error or a closed pipe
    // ends the loop, so an empty result means that no number came.
    if (poll(&waiting, 1, START_PATIENCE_MS) <= 0 || read(source, &digit, 1) != 1) break;
    if (digit != '\n') number += digit;
  }
  return number;
}

}  // namespace

VirtualDisplay::VirtualDisplay(const std::string& logPath) : _logPath(logPath) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe for the X server");
  _server = std::make_unique<ChildProcess>(
      std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1280x720x24",
                               "-nolisten", "tcp"},
      logPath, std::vector<std::string>{}, ends[1]);
  // Without this copy of the write end, a server that dies early gives end of file at once instead
  // of a full timeout.
  close(ends[1]);
  const std::string number = ReadDisplayNumber(ends[0]);
  close(ends[0]);
  if (number.empty()) throw std::runtime_error("the X server did not start; see " + logPath);
  _name = ":" + number;
}

// A server that may not write where root's keeps its compiled keymaps leaves this one in /tmp.
VirtualDisplay::~VirtualDisplay() {
  _server.reset();
  // For ":93" this is /tmp/server-93.xkm.
  const std::string keymap = "/tmp/server-" + _name.substr(1) + ".xkm";
  struct stat status {};
  if (stat(keymap.c_str(), &status) == 0 && status.st_uid == getuid()) unlink(keymap.c_str());
}

void VirtualDisplay::Input(const std::vector<std::string>& command) const {
  std::vector<std::string> arguments{"xdotool"};
  arguments.insert(arguments.end(), command.begin(), command.end());
  ChildProcess tool(arguments, _logPath + ".xdotool", {"DISPLAY=" + _name});
  if (tool.Wait(INPUT_PATIENCE) != 0) throw std::runtime_error("xdotool failed: " + command[0]);
}

bool VirtualDisplay::CloseWindow(const std::string& title) const {
  ::Display* display = XOpenDisplay(_name.c_str());
  if (!display) return false;
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  bool isFound = false;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count && !isFound; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      isFound = title == name;
      XFree(name);
    }
    if (!isFound) continue;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = children[i];
    request.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    request.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, children[i], False, NoEventMask, &request);
  }
  if (children) XFree(children);
  // Closing also sends the request still waiting in Xlib's buffer.
  XCloseDisplay(display);
  return isFound;
}

}  // namespace Qel
