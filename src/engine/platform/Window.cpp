#include "engine/platform/Window.h"

#include <csignal>

#include <SDL.h>
#include <fmt/core.h>

#include "engine/platform/Devices.h"

namespace Qel {
namespace {

volatile std::sig_atomic_t hasTerminationSignal = 0;

[[noreturn]] void FailTo(std::string_view action) {
  throw std::runtime_error(fmt::format("Could not {}: {}", action, SDL_GetError()));
}

}  // namespace

Window::Window(const WindowOptions& options) : _display(options.display), _size(options.size) {
  if (_display != Display::None) Open(options);
  if (_display == Display::Desktop) _devices = std::make_unique<Devices>(_window);
}

Window::~Window() {
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  SDL_Quit();
}

void Window::EnsureContext() {
  if (CanDraw()) return;
  _display = Display::Offscreen;
  Open({.size = _size});
}

void Window::Open(const WindowOptions& options) {
  if (_display == Display::Offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QuitOnTerminationSignals();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailTo("reach the display");

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE |
                       (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             _size.x, _size.y, flags);
  if (!_window) FailTo("open a window with OpenGL ES 3.0");
  _context = SDL_GL_CreateContext(_window);
  if (!_context) FailTo("start OpenGL ES 3.0");
  SDL_GL_SetSwapInterval(1);
  SDL_GL_GetDrawableSize(_window, &_size.x, &_size.y);
}

void Window::QuitOnTerminationSignals() {
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
    std::signal(number, [](int) { hasTerminationSignal = 1; });
  }
}

std::vector<PlatformEvent> Window::TakeEvents() {
  if (_display == Display::Desktop) PollSystem();
  if (hasTerminationSignal) {
    hasTerminationSignal = 0;
    Post(QuitEvent{});
  }
  return std::exchange(_events, {});
}

void Window::PollSystem() {
  for (SDL_Event event; SDL_PollEvent(&event);) {
    _devices->Translate(event);
    if (event.type == SDL_QUIT) Post(QuitEvent{});
    if (event.type != SDL_WINDOWEVENT) continue;
    switch (event.window.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED: Post(FocusEvent{true}); break;
      case SDL_WINDOWEVENT_FOCUS_LOST: Post(FocusEvent{false}); break;
      case SDL_WINDOWEVENT_MINIMIZED: Post(PauseEvent{true}); break;
      case SDL_WINDOWEVENT_RESTORED: Post(PauseEvent{false}); break;
      case SDL_WINDOWEVENT_SIZE_CHANGED: SDL_GL_GetDrawableSize(_window, &_size.x, &_size.y); break;
    }
  }
}

void Window::CaptureMouse(bool capture) {
  if (_display == Display::Desktop) SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
}

void Window::Present() {
  if (_display == Display::Desktop) SDL_GL_SwapWindow(_window);
}

}  // namespace Qel

#ifdef __SANITIZE_ADDRESS__
// Graphics drivers are left loaded, or the leak checker would take their globals for lost.
extern "C" int dlclose(void*) noexcept { return 0; }
#endif
