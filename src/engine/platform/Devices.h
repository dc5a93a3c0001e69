// Turns what the system says about keyboard, mouse, touch screen, gamepads and accelerometer into
// platform events. The window owns one while it is on the desktop.
#pragma once

#include <array>

#include "engine/platform/PlatformEvent.h"

union SDL_Event;
struct SDL_Window;

namespace Qel {

class Devices {
 public:
  /// Gamepads that are already plugged in report themselves like later ones.
  explicit Devices(SDL_Window* window);

  /// Posts to the window whatever the event means for the game.
  void Translate(const SDL_Event& event);

 private:
  Vec2 MousePosition(int x, int y) const;
  void TranslateKey(const SDL_Event& event);
  void TranslateMouseButton(const SDL_Event& event);
  void TranslateFinger(const SDL_Event& event, PointerPhase phase);
  void TranslatePadAxis(const SDL_Event& event);

  SDL_Window* _window;
};

/// The events for a stick's four controls, of which `right` is the first.
std::array<PadEvent, 4> StickEvents(int pad, PadControl right, Vec2 deflection);
/// The dead zone is round, so that directions stay true.
Vec2 WithoutDeadZone(Vec2 deflection);

}  // namespace Qel
