/*
 * Translates SDL's input events into platform events and posts them to the window. Translate picks
 * a handler by event type; the handlers turn positions into pixels counted from the bottom left,
 * and sticks and triggers into the 0..1 of a PadControl. A gamepad must be opened when it is
 * announced, since SDL reports input only from open ones, and it goes by its instance id from then
 * on. Events that have no meaning for the game fall through without a post.
 */
#include "engine/platform/Devices.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/Window.h"

namespace Qel {
namespace {

constexpr float DEAD_ZONE = 0.18f;
constexpr float FULL_DEFLECTION = 0.95f;  // few sticks reach 1 in every direction

// Button numbers are cast straight to PadControl, so the two lists must agree up to this last
// shared one.
static_assert(static_cast<int>(PadControl::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

void Post(PlatformEvent event) { Window::Get().Post(std::move(event)); }

float ReadAxis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  // SDL's axes run from -32768 to 32767, so the far negative end comes out a hair beyond -1.
  return SDL_GameControllerGetAxis(pad, axis) / static_cast<float>(SDL_JOYSTICK_AXIS_MAX);
}

// The index is a place in the list of devices present now and can shift when one is unplugged. The
// posted instance id stays with the pad, and its later events carry it.
void OpenPad(int index) {
  SDL_GameController* pad = SDL_GameControllerOpen(index);
  if (!pad) return Log::Warning("Could not open a gamepad: {}", SDL_GetError());
  const char* name = SDL_GameControllerName(pad);
  Post(PadConnectionEvent{SDL_JoystickGetDeviceInstanceID(index), true, name ? name : ""});
}

void ClosePad(int id) {
  // Unlike the event for an added pad, the one for a removed pad already carries the instance id.
  SDL_GameControllerClose(SDL_GameControllerFromInstanceID(id));
  Post(PadConnectionEvent{id, false, ""});
}

// Opens the first accelerometer that lets itself be opened and leaves it open, so that its updates
// arrive as events. A device without one is no error, and nothing is logged.
void OpenAccelerometer() {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL && SDL_SensorOpen(i)) return;
  }
}

// The sensor reports the push against gravity, along the axes of the device held upright.
Vec3 ScreenAcceleration(const float* reading) {
  // Lying still on its back, a device reads about (0, 0, 9.8), which becomes (0, 0, -1): the pull,
  // in units of standard gravity.
  const Vec3 pull = -Vec3(reading[0], reading[1], reading[2]) / SDL_STANDARD_GRAVITY;
  switch (SDL_GetDisplayOrientation(0)) {
    // Turns the device's axes into those of the screen: in this orientation a pull of (-1, 0, 0)
    // becomes (0, -1, 0), straight down the screen.
    case SDL_ORIENTATION_LANDSCAPE: return {-pull.y, pull.x, pull.z};
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return {pull.y, -pull.x, pull.z};
    default: return pull;
  }
}

}  // namespace

Vec2 WithoutDeadZone(Vec2 deflection) {
  // Only the length is rescaled: a deflection of length 0.565, halfway between the two limits,
  // comes out with length 0.5 and the same direction.
  return Normalized(deflection) * InverseLerp(DEAD_ZONE, FULL_DEFLECTION, Length(deflection));
}

std::array<PadEvent, 4> StickEvents(int pad, PadControl right, Vec2 deflection) {
  const auto way = [&](int offset, float value) {
    return PadEvent{pad, static_cast<PadControl>(static_cast<int>(right) + offset), Clamp01(value)};
  };
  // The order must match PadControl: right, left, up, down. A deflection of (-0.5, 0) gives 0,
  // 0.5, 0, 0, so the side that the stick has left is released along with the press of the other.
  return {way(0, deflection.x), way(1, -deflection.x), way(2, deflection.y), way(3, -deflection.y)};
}

Devices::Devices(SDL_Window* window) : _window(window) {
  // Fingers and the mouse each speak for themselves.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Without gamepads the other devices still work, so this only warns.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning("Gamepads are not available: {}", SDL_GetError());
  }
  OpenAccelerometer();
}

void Devices::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return TranslateKey(event);
    case SDL_TEXTINPUT: return Post(TextEvent{event.text.text});
    case SDL_MOUSEMOTION:
      return Post(MouseMoveEvent{MousePosition(event.motion.x, event.motion.y),
                                 Vec2(event.motion.xrel, -event.motion.yrel)});
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return TranslateMouseButton(event);
    case SDL_MOUSEWHEEL: return Post(WheelEvent{event.wheel.preciseY});
    case SDL_FINGERDOWN: return TranslateFinger(event, PointerPhase::Down);
    case SDL_FINGERMOTION: return TranslateFinger(event, PointerPhase::Move);
    case SDL_FINGERUP: return TranslateFinger(event, PointerPhase::Up);
    case SDL_CONTROLLERDEVICEADDED: return OpenPad(event.cdevice.which);
    case SDL_CONTROLLERDEVICEREMOVED: return ClosePad(event.cdevice.which);
    case SDL_CONTROLLERAXISMOTION: return TranslatePadAxis(event);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // SDL knows more buttons than PadControl does. The next number, 15, would otherwise pass for
      // LeftTrigger.
      if (event.cbutton.button > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) return;
      return Post(PadEvent{event.cbutton.which, static_cast<PadControl>(event.cbutton.button),
                           event.cbutton.state == SDL_PRESSED ? 1.0f : 0.0f});
    case SDL_SENSORUPDATE: return Post(AccelerationEvent{ScreenAcceleration(event.sensor.data)});
  }
}

// On a dense display the window is measured in larger units than pixels.
Vec2 Devices::MousePosition(int x, int y) const {
  IVec2 size;
  SDL_GetWindowSize(_window, &size.x, &size.y);
  // In a window of 800 by 600 units with 1600 by 1200 pixels, the point (100, 150) becomes (200,
  // 900). The max avoids a division by zero when the window has no size.
  return Vec2(x, size.y - y) * Vec2(Window::Size()) / Vec2(glm::max(size, 1));
}

void Devices::TranslateKey(const SDL_Event& event) {
  const Key key = static_cast<Key>(event.key.keysym.scancode);
  const bool isDown = event.type == SDL_KEYDOWN;
  // A held key sends repeated downs. The key event is posted once, but the text below repeats, so
  // that holding Backspace goes on deleting.
  if (!event.key.repeat) Post(KeyEvent{key, isDown});
  // SDL's text input brings neither backspaces nor line breaks, so both are added to the text
  // here.
  if (isDown && key == Key::Backspace) Post(TextEvent{"\b"});
  if (isDown && (key == Key::Return || key == Key::KeypadEnter)) Post(TextEvent{"\n"});
}

void Devices::TranslateMouseButton(const SDL_Event& event) {
  const bool isDown = event.type == SDL_MOUSEBUTTONDOWN;
  // The pointer is brought to the place of the click first, so that the button acts there even if
  // no motion was reported on the way.
  Post(MouseMoveEvent{MousePosition(event.button.x, event.button.y), {0, 0}});
  switch (event.button.button) {
    case SDL_BUTTON_LEFT: return Post(MouseButtonEvent{MouseButton::Left, isDown});
    case SDL_BUTTON_RIGHT: return Post(MouseButtonEvent{MouseButton::Right, isDown});
    case SDL_BUTTON_MIDDLE: return Post(MouseButtonEvent{MouseButton::Middle, isDown});
  }
}

void Devices::TranslateFinger(const SDL_Event& event, PointerPhase phase) {
  const SDL_TouchFingerEvent& touch = event.tfinger;
  if (SDL_GetTouchDeviceType(touch.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;  // a touch pad
  // SDL's finger ids have 64 bits; the low 31 are kept, which makes an int that is not negative.
  const int finger = static_cast<int>(touch.fingerId & std::numeric_limits<int>::max());
  // Touches come as shares of the window from its top left: (0.5, 0.25) in 1000 by 800 pixels is
  // (500, 600).
  Post(TouchEvent{finger, phase, Vec2(touch.x, 1 - touch.y) * Vec2(Window::Size())});
}

void Devices::TranslatePadAxis(const SDL_Event& event) {
  const int id = event.caxis.which;
  SDL_GameController* pad = SDL_GameControllerFromInstanceID(id);
  if (!pad) return;
  const auto stick = [&](PadControl right, SDL_GameControllerAxis x, SDL_GameControllerAxis y) {
    // The event tells of one axis, but the round dead zone needs both, so both are read from the
    // pad. Up is negative in SDL, so y changes sign.
    const Vec2 deflection = WithoutDeadZone({ReadAxis(pad, x), -ReadAxis(pad, y)});
    for (const PadEvent& way : StickEvents(id, right, deflection)) Post(way);
  };
  const auto trigger = [&](PadControl control) {
    const float pull = event.caxis.value / static_cast<float>(SDL_JOYSTICK_AXIS_MAX);
    Post(PadEvent{id, control, InverseLerp(DEAD_ZONE, FULL_DEFLECTION, pull)});
  };
  switch (event.caxis.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
    case SDL_CONTROLLER_AXIS_LEFTY:
      return stick(PadControl::LeftStickRight, SDL_CONTROLLER_AXIS_LEFTX,
                   SDL_CONTROLLER_AXIS_LEFTY);
    case SDL_CONTROLLER_AXIS_RIGHTX:
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return stick(PadControl::RightStickRight, SDL_CONTROLLER_AXIS_RIGHTX,
                   SDL_CONTROLLER_AXIS_RIGHTY);
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return trigger(PadControl::LeftTrigger);
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return trigger(PadControl::RightTrigger);
  }
}

}  // namespace Qel
