// The window with its OpenGL ES 3.0 context, and the queue of events from the system.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Service.h"
#include "engine/platform/PlatformEvent.h"

struct SDL_Window;
union SDL_Event;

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
  /// A desktop window opens at the size and mode that the player left it in, which the
  /// preferences keep, in place of the two above.
  bool remembersLayout = false;
};

/// A window's frame, in screen units.
struct WindowBorders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

struct ScreenArea {
  IVec2 position;  // of the top left corner, y down as the system counts
  IVec2 size;
};

/// Where a window's inside goes so that the window, frame and all, fits the screen's usable area:
/// as large as wanted and never larger, in the middle.
ScreenArea FitWindow(IVec2 wanted, const ScreenArea& usable, const WindowBorders& borders);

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
  /// F11 and Alt+Enter switch it too.
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const { return _isFullscreen; }

 private:
  void Open(const WindowOptions& options);
  void PlaceOnScreen();
  void PollSystem();
  bool IsFullscreenSwitch(const SDL_Event& event) const;

  Display _display;
  IVec2 _size;
  IVec2 _windowedSize;  // in screen units, as last seen out of full screen
  bool _isFullscreen = false;
  bool _remembersLayout = false;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  std::unique_ptr<Devices> _devices;
  std::vector<PlatformEvent> _events;
};

}  // namespace Qel
