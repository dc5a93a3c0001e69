#include "drive/Driver.h"

#include <fmt/core.h>

#include "engine/content/Scenes.h"
#include "engine/input/Input.h"
#include "engine/platform/Devices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/world/Time.h"
#include "game/GameTypes.h"

namespace Qel {
namespace {

constexpr int SCRIPT_PAD = -1;       // no real gamepad has this id
constexpr int PRESS_FRAMES = 3;      // long enough for a physics step to see it
constexpr float CLICK_PATIENCE = 3;  // seconds

void PushControlOf(const std::string& action, float value) {
  const std::optional<Control> control = Input::BoundControl(action, InputDevice::Gamepad);
  if (!control) throw std::invalid_argument(fmt::format("no gamepad control for \"{}\"", action));
  Window::Get().Post(PadEvent{SCRIPT_PAD, static_cast<PadControl>(control->index), value});
}

/// The centre of an object of that name that a finger could use now.
std::optional<Vec2> PlaceToTap(const std::string& name) {
  for (UIRect* rect : FindAll<UIRect>()) {
    const Object& object = rect->GetObject();
    const auto* canvas = object.GetInParents<Canvas>();
    if (!canvas || !("/" + object.Path()).ends_with("/" + name)) continue;
    const auto* control = object.Get<Selectable>();
    const Vec2 center = canvas->WorldToScreen(rect->WorldCenter());
    const Object* hit = EventSystem::ObjectAt(center);
    if (hit && hit->IsWithin(object) && (!control || control->IsInteractable())) return center;
  }
  return std::nullopt;
}

AppOptions WithGameTypes(AppOptions options) {
  options.registerTypes = RegisterGameTypes;
  return options;
}

}  // namespace

Driver::Driver(AppOptions options) : _app(WithGameTypes(std::move(options))) {}

void Driver::Launch() {
  _hasStarted = true;
  _app.LoadFirstScene();
  Frames();
}

void Driver::StartIn(const std::string& scene) {
  _hasStarted = true;
  if (!Scenes::Load(scene)) throw std::invalid_argument(fmt::format("no scene \"{}\"", scene));
  WaitForScene(scene);
}

void Driver::Frames(int count) {
  for (int i = 0; i < count; ++i) _app.RunFrame(FRAME);
}

void Driver::Wait(float seconds) { Frames(RoundToInt(static_cast<float>(seconds / FRAME))); }

void Driver::WaitUntil(const std::string& what, const std::function<bool()>& condition,
                       float timeout) {
  for (const float deadline = Time::Real() + timeout; !condition(); Frames()) {
    if (Time::Real() > deadline) {
      throw std::runtime_error(fmt::format("waited {} s for {}: {}", timeout, what, Status()));
    }
  }
}

void Driver::WaitForScene(const std::string& scene) {
  WaitUntil("scene " + scene, [&] { return Scenes::Find(scene) != nullptr; });
}

void Driver::Click(const std::string& name) {
  WaitUntil(
      fmt::format("\"{}\" to be within reach", name), [&] { return PlaceToTap(name).has_value(); },
      CLICK_PATIENCE);
  const Vec2 place = *PlaceToTap(name);
  for (const PointerPhase phase : {PointerPhase::Down, PointerPhase::Up}) {
    Window::Get().Post(TouchEvent{0, phase, place});
    Frames();
  }
}

void Driver::Quit() {
  App::Quit();
  Frames();
}

void Driver::Stick(Vec2 deflection) {
  for (const PadEvent& event : StickEvents(SCRIPT_PAD, PadControl::LeftStickRight, deflection)) {
    Window::Get().Post(event);
  }
}

void Driver::Press(const std::string& action) {
  Hold(action);
  Frames(PRESS_FRAMES);
  Release(action);
  Frames();
}

void Driver::Hold(const std::string& action) { PushControlOf(action, 1); }
void Driver::Release(const std::string& action) { PushControlOf(action, 0); }

std::string Driver::Status() const {
  return fmt::format(R"({{"scene":"{}","time":{:.2f}}})", Scenes::Active().Name(), Time::Now());
}

}  // namespace Qel
