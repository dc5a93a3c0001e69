// The window with its OpenGL ES 3.0 context, and the queue of events from the system.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Service.h"
#include "engine/platform/PlatformEvent.h"

struct SDL_Window;

namespace Qel {

class Devices;

enum class Display {
  Desktop,
  Offscreen,  // a real context, but nothing is shown and no device is heard
  None,       // only a size
};

struct WindowOptions {
  Display display = Display::None;
  std::string title;
  IVec2 size{1280, 720};
  bool fullscreen = false;
};

class Window : public Service<Window> {
 public:
  /// Throws, with a message for the player, when no window or context can be had.
  explicit Window(const WindowOptions& options);
  ~Window();

  /// In pixels.
  static IVec2 Size() { return Get()._size; }
  static bool IsOnDesktop() { return Exists() && Get()._display == Display::Desktop; }
  bool CanDraw() const { return _context != nullptr; }
  /// Opens an offscreen context, unless there is one, for a program that began without.
  void EnsureContext();

  /// From now on SIGINT, SIGTERM and SIGHUP post a QuitEvent instead of ending the process, so
  /// that the game can close as when its window is closed. Opening a display does this.
  static void QuitOnTerminationSignals();

  void Post(PlatformEvent event) { _events.push_back(std::move(event)); }
  /// Everything that the system has sent, or that was posted, since the last call.
  std::vector<PlatformEvent> TakeEvents();
  void Present();
  /// Hides the mouse and keeps it in the window, while its motion goes on being reported.
  void CaptureMouse(bool capture);

 private:
  void Open(const WindowOptions& options);
  void PollSystem();

  Display _display;
  IVec2 _size;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  std::unique_ptr<Devices> _devices;
  std::vector<PlatformEvent> _events;
};

}  // namespace Qel
