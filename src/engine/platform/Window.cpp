/*
 * Opens an SDL window with its OpenGL ES context, places it on the screen and gathers what happens
 * to it into one queue. The display kind decides how much of this takes place: without a display
 * there is only a size and the queue, and offscreen there is a context but no polling or swapping.
 * On the desktop TakeEvents drains SDL's events, which go to the devices and are partly turned
 * into platform events. Size and mode can be read from the preferences on opening and written back
 * on destruction, so that service must outlive such a window.
 */
#include "engine/platform/Window.h"

#include <csignal>

#include <SDL.h>
#include <fmt/core.h>

#include "engine/base/Strings.h"
#include "engine/platform/Devices.h"
#include "engine/platform/Storage.h"
#include "engine/platform/WallClock.h"

namespace Qel {
namespace {

// A signal handler may do little more than set a flag of this type, so the event itself is posted
// later, by TakeEvents.
volatile std::sig_atomic_t hasTerminationSignal = 0;

constexpr const char* PREF_SIZE = "window_size";
constexpr const char* PREF_FULLSCREEN = "window_fullscreen";
constexpr IVec2 SMALLEST_WINDOW{320, 180};
constexpr double FRAME_PATIENCE = 0.5;  // seconds for the window manager to frame a new window

/// "1280x720", or nothing for anything else.
std::optional<IVec2> ParseSize(const std::string& text) {
  const std::vector<std::string> sides = Split(text, 'x');
  if (sides.size() != 2) return std::nullopt;
  const std::optional<int> width = ParseInt(sides[0]), height = ParseInt(sides[1]);
  // A size below the smallest is refused like unreadable text, and the caller keeps the size it
  // had.
  if (!width || !height || *width < SMALLEST_WINDOW.x || *height < SMALLEST_WINDOW.y)
    return std::nullopt;
  return IVec2(*width, *height);
}

ScreenArea UsableArea(SDL_Window* window) {
  // SDL answers with a negative index on failure, which becomes the first display.
  const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
  return {{usable.x, usable.y}, {usable.w, usable.h}};
}

/// The frame comes some time after the window is shown, and some systems have none.
WindowBorders WaitForBorders(SDL_Window* window) {
  WindowBorders borders;
  for (const double deadline = WallClock::Monotonic() + FRAME_PATIENCE;
       WallClock::Monotonic() < deadline;) {
    // Pumping lets the news of the frame come in but leaves the events queued for PollSystem.
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom,
                                 &borders.right) != 0) {
      // The system cannot tell borders at all, so waiting longer would be of no use.
      return {};
    }
    if (borders.top + borders.left + borders.bottom + borders.right > 0) return borders;
    WallClock::Sleep(0.01);
  }
  return borders;
}

[[noreturn]] void FailTo(std::string_view action) {
  throw std::runtime_error(fmt::format("Could not {}: {}", action, SDL_GetError()));
}

}  // namespace

Window::Window(const WindowOptions& options) : _display(options.display), _size(options.size) {
  if (_display != Display::None) Open(options);
  // The devices are given the window, so it has to be open by now.
  if (_display == Display::Desktop) _devices = std::make_unique<Devices>(_window);
}

ScreenArea FitWindow(IVec2 wanted, const ScreenArea& usable, const WindowBorders& borders) {
  // With a usable area of 1920x1040 at (0, 0) and a top border of 30, the room is 1920x1010. A
  // wanted 1280x720 then fits as it is, and its corner goes to (0, 30) + (640, 290) / 2 = (320,
  // 175).
  const IVec2 room =
      usable.size - IVec2(borders.left + borders.right, borders.top + borders.bottom);
  const IVec2 size = glm::max(glm::min(wanted, room), SMALLEST_WINDOW);
  const IVec2 corner = usable.position + IVec2(borders.left, borders.top) + (room - size) / 2;
  // When the room is less than the smallest window, centring would give a negative offset; this
  // keeps the top and left borders within the usable area and lets the rest run over.
  return {glm::max(corner, usable.position + IVec2(borders.left, borders.top)), size};
}

Window::~Window() {
  // This keeps the size from outside full screen, so that a later window has it to go back to.
  if (_window && _remembersLayout) {
    Preferences::SetText(PREF_SIZE, fmt::format("{}x{}", _windowedSize.x, _windowedSize.y));
    Preferences::SetInt(PREF_FULLSCREEN, _isFullscreen);
  }
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  SDL_Quit();
}

void Window::EnsureContext() {
  if (CanDraw()) return;
  // Set before Open, which chooses the video driver and the window's flags by it.
  _display = Display::Offscreen;
  Open({.size = _size});
}

void Window::Open(const WindowOptions& options) {
  _isFullscreen = options.fullscreen;
  _remembersLayout = options.remembersLayout && _display == Display::Desktop;
  if (_remembersLayout) {
    _size = ParseSize(Preferences::GetText(PREF_SIZE)).value_or(_size);
    _isFullscreen = Preferences::GetInt(PREF_FULLSCREEN, _isFullscreen) != 0;
  }
  _windowedSize = _size;
  if (_display == Display::Offscreen) {
    // SDL reads this hint when video starts, so it must come before that. The override priority
    // also beats a driver named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QuitOnTerminationSignals();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailTo("reach the display");

  // These attributes must be set before the window is created, or they would not apply to it.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Shown only once it has its place, so that it never jumps.
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE |
                       (_display == Display::Desktop ? SDL_WINDOW_HIDDEN : 0);
  _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             _size.x, _size.y, flags);
  if (!_window) FailTo("open a window with OpenGL ES 3.0");
  if (_display == Display::Desktop) PlaceOnScreen();
  _context = SDL_GL_CreateContext(_window);
  if (!_context) FailTo("start OpenGL ES 3.0");
  SDL_GL_SetSwapInterval(1);
  // From here on the size is in pixels, which may differ from the screen units that the window was
  // asked for in.
  SDL_GL_GetDrawableSize(_window, &_size.x, &_size.y);
}

// The frame is known only once the window is shown, so a first guess is mended at once.
void Window::PlaceOnScreen() {
  const ScreenArea guess = FitWindow(_size, UsableArea(_window), {});
  SDL_SetWindowSize(_window, guess.size.x, guess.size.y);
  SDL_SetWindowPosition(_window, guess.position.x, guess.position.y);
  SDL_ShowWindow(_window);
  const ScreenArea place = FitWindow(_size, UsableArea(_window), WaitForBorders(_window));
  if (place.size != guess.size) SDL_SetWindowSize(_window, place.size.x, place.size.y);
  if (place.position != guess.position)
    SDL_SetWindowPosition(_window, place.position.x, place.position.y);
  // Taken before going to full screen, so that it is the size of the window and not of the
  // display.
  _windowedSize = place.size;
  if (_isFullscreen) SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::SetFullscreen(bool fullscreen) {
  if (_isFullscreen == fullscreen) return;
  _isFullscreen = fullscreen;
  if (_window) SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::IsFullscreenSwitch(const SDL_Event& event) const {
  // A held key repeats its key-down, which would flip the mode over and over.
  if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
  const SDL_Keysym key = event.key.keysym;
  return key.scancode == SDL_SCANCODE_F11 ||
         ((key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER) &&
          (key.mod & KMOD_ALT) != 0);
}

void Window::QuitOnTerminationSignals() {
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
    std::signal(number, [](int) { hasTerminationSignal = 1; });
  }
}

std::vector<PlatformEvent> Window::TakeEvents() {
  if (_display == Display::Desktop) PollSystem();
  if (hasTerminationSignal) {
    // Several signals between two calls make a single QuitEvent.
    hasTerminationSignal = 0;
    Post(QuitEvent{});
  }
  return std::exchange(_events, {});
}

void Window::PollSystem() {
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (IsFullscreenSwitch(event)) {
      // The key-down that switches the mode goes no further, so the game does not see it as a key
      // press.
      SetFullscreen(!_isFullscreen);
      continue;
    }
    _devices->Translate(event);
    if (event.type == SDL_QUIT) Post(QuitEvent{});
    if (event.type != SDL_WINDOWEVENT) continue;
    switch (event.window.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED: Post(FocusEvent{true}); break;
      case SDL_WINDOWEVENT_FOCUS_LOST: Post(FocusEvent{false}); break;
      case SDL_WINDOWEVENT_MINIMIZED: Post(PauseEvent{true}); break;
      case SDL_WINDOWEVENT_RESTORED: Post(PauseEvent{false}); break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        SDL_GL_GetDrawableSize(_window, &_size.x, &_size.y);
        // The change that full screen itself brings is passed over: a 1280x720 window that fills a
        // 1920x1080 display is still remembered as 1280x720.
        if (!_isFullscreen) SDL_GetWindowSize(_window, &_windowedSize.x, &_windowedSize.y);
        break;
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
