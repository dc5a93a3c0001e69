/*
 * Runs the game one frame at a time and plays it by posting gamepad and touch events to its
 * window. Launch or StartIn comes first; from then on frames pass in Frames, which the waiting
 * calls go through, while Hold, Release, Stick, Slide and Lift merely post events for the next
 * frame to find. A condition given to WaitUntil is asked again before each further frame, so it
 * may steer as well as test, as Walk does with SteerToward. A wait that runs out throws with
 * Status in its message, to show where the bear stood.
 */
#include "drive/Driver.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/audio/Audio.h"
#include "engine/base/Enum.h"
#include "engine/content/Scenes.h"
#include "engine/input/Input.h"
#include "engine/platform/Devices.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/world/Time.h"
#include "game/GameTypes.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveManager.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/player/PlayerBearController.h"
#include "game/player/travel/PlayerSpawner.h"

namespace Qel {
namespace {

constexpr float SETTLING_TIME = 0.25f;  // for a spawned bear to land
// Every load takes as long as the largest scene's, so that a scene that grows or shrinks shifts no
// clock, and no press, of whatever is played after it.
constexpr int FRAMES_PER_LOAD = 40;

constexpr int SCRIPT_PAD = -1;       // no real gamepad has this id
constexpr int PRESS_FRAMES = 3;      // long enough for a physics step to see it
constexpr float CLICK_PATIENCE = 3;  // seconds
constexpr int FIRST_FINGER = 1;      // a click's finger is 0

// Looks the action up in the game's own gamepad bindings, so a changed binding needs no change
// here. A value of 1 presses and 0 lets go.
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
    // The slash put before both makes the match begin at a whole name: "Pause/Resume" fits
    // "Hud/Pause/Resume" but not "Hud/BigPause/Resume".
    if (!canvas || !("/" + object.Path()).ends_with("/" + name)) continue;
    const auto* control = object.Get<Selectable>();
    const Vec2 center = canvas->WorldToScreen(rect->WorldCenter());
    const Object* hit = EventSystem::ObjectAt(center);
    // An object covered by another is passed over, since the hit must be the object itself or
    // something inside it. One without a Selectable needs no more than that.
    if (hit && hit->IsWithin(object) && (!control || control->IsInteractable())) return center;
  }
  return std::nullopt;
}

AppOptions WithGameTypes(AppOptions options) {
  options.registerTypes = RegisterGameTypes;
  // Zero means that the caller made no choice; a number of its own is kept.
  if (options.leastFramesPerLoad == 0) options.leastFramesPerLoad = FRAMES_PER_LOAD;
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
  // Checked before the launch, so a misspelt name throws with nothing loaded.
  if (!Scenes::IsListed(scene)) throw std::invalid_argument(fmt::format("no scene \"{}\"", scene));
  Launch();
  WaitUntil("the loader", [] { return LevelLoader::isLevelReadyToStart; });
  SaveManager::GetCurrentSave().SetTutorialCompleted(true);
  LevelLoader::LoadLevel(scene, 0, /*useTransition=*/false, /*saveCoins=*/false);
  WaitForScene(scene);
  Audio::SetListenerVolume(1);
  // A scene without a default spawner brings no bear, and waiting for one would end in a timeout.
  if (!PlayerSpawner::GetDefaultSpawner()) return;
  WaitUntil("the bear", [] { return QelBehaviour::localPlayer != nullptr; });
  Wait(SETTLING_TIME);
}

void Driver::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    const double start = WallClock::Monotonic();
    // The game moves on by the set frame time however long the frame really takes; the wall clock
    // is read for the observer alone.
    _app.RunFrame(_frameTime);
    if (_frameObserver) _frameObserver(WallClock::Monotonic() - start);
  }
}

// Rounded to whole frames: 0.25 s at 60 frames a second is 15.
void Driver::Wait(float seconds) { Frames(RoundToInt(static_cast<float>(seconds / _frameTime))); }

void Driver::WaitUntil(const std::string& what, const std::function<bool()>& condition,
                       float timeout) {
  // The condition is asked before the first frame, so one that already holds lets no time pass.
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
  // A finger rests as long as a pressed button does, so that a touch button for a bear's action
  // is seen by a physics step.
  const Vec2 place = *PlaceToTap(name);
  // No frame has passed since the wait found the object, so the place is there to be read. Finger
  // 0 stays free for clicks, as held fingers count from 1.
  Window::Get().Post(TouchEvent{0, PointerPhase::Down, place});
  Frames(PRESS_FRAMES);
  Window::Get().Post(TouchEvent{0, PointerPhase::Up, place});
  Frames();
}

void Driver::Touch(const std::string& name) {
  if (_fingers.contains(name)) throw std::invalid_argument(fmt::format("\"{}\" is held", name));
  WaitUntil(
      fmt::format("\"{}\" to be within reach", name), [&] { return PlaceToTap(name).has_value(); },
      CLICK_PATIENCE);
  // Takes the lowest free number: with fingers 1 and 3 down, the next is 2.
  int id = FIRST_FINGER;
  while (std::ranges::any_of(_fingers, [&](const auto& finger) { return finger.second.id == id; }))
    ++id;
  const Vec2 place = *PlaceToTap(name);
  const Canvas* canvas = EventSystem::ObjectAt(place)->GetInParents<Canvas>();
  // The scale is kept from the landing, for Slide to turn units of the interface into pixels: at
  // 1.5, a slide of 40 units is 60 pixels.
  _fingers[name] = {id, place, canvas ? canvas->ScaleFactor() : 1};
  Window::Get().Post(TouchEvent{id, PointerPhase::Down, place});
}

void Driver::Slide(const std::string& name, Vec2 offset) {
  const auto finger = _fingers.find(name);
  if (finger == _fingers.end())
    throw std::invalid_argument(fmt::format("no finger on \"{}\"", name));
  const Finger& it = finger->second;
  // Offsets count from the landing and do not add up: sliding by 40 twice leaves the finger 40
  // away, and a zero offset brings it back.
  Window::Get().Post(TouchEvent{it.id, PointerPhase::Move, it.landing + offset * it.scale});
}

void Driver::Lift(const std::string& name) {
  const auto finger = _fingers.find(name);
  if (finger == _fingers.end())
    throw std::invalid_argument(fmt::format("no finger on \"{}\"", name));
  Window::Get().Post(TouchEvent{finger->second.id, PointerPhase::Up, finger->second.landing});
  // Erased last, because the event above still reads the finger. Its name and number can then be
  // used again.
  _fingers.erase(finger);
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
  // Counted in frames, so the frame rate sets how long the button is down: 0.05 s at 60 frames a
  // second, 0.025 s at 120.
  Frames(PRESS_FRAMES);
  Release(action);
  Frames();
}

void Driver::Hold(const std::string& action) { PushControlOf(action, 1); }
void Driver::Release(const std::string& action) { PushControlOf(action, 0); }

PlayerBearController& Driver::Bear() { return *QelBehaviour::localPlayer; }

float Driver::SteerToward(float x, float z) {
  constexpr float SLOWING_DISTANCE = 2, GENTLEST_PUSH = 0.35f;
  const Vec3 way = Horizontal(Vec3(x, 0, z) - Bear().GetPosition());
  const float cameraYaw =
      EulerAngles(QelBehaviour::cameraManager->mainCamera->GetObject().Rotation()).y;
  // Takes the camera's yaw out of the direction, because the stick is read relative to the camera:
  // a place straight ahead of the camera gives a stick pushed straight up.
  const Vec3 push = Euler(0, -cameraYaw, 0) * Normalized(way);
  // Full push from 2 units away, then less, so that the bear doesn't run past: half at 1 unit, and
  // at 0.5 the quarter is raised to 0.35 to keep it moving.
  Stick(Vec2(push.x, push.z) * Clamp(Length(way) / SLOWING_DISTANCE, GENTLEST_PUSH, 1.0f));
  return Length(way);
}

void Driver::Walk(float x, float z) {
  constexpr float NEAR_ENOUGH = 0.5f, SLOWEST_SPEED = 1.5f, SPARE_TIME = 5;
  // The first call already steers, and its distance sets the time allowed: 30 units give 30 / 1.5
  // + 5 = 25 s.
  const float timeout = SteerToward(x, z) / SLOWEST_SPEED + SPARE_TIME;
  WaitUntil(
      fmt::format("the bear to reach {}, {}", x, z),
      [&] { return SteerToward(x, z) < NEAR_ENOUGH; }, timeout);
  // The stick would otherwise stay as last pushed, and the bear would walk on.
  Stick({0, 0});
}

void Driver::Place(Vec3 position) {
  Bear().TeleportPlayer(position);
  // Three up and five back in the bear's own frame, read after the teleport.
  const Vec3 behind = Bear().GetObject().Rotation() * Vec3(0, 3, -5);
  QelBehaviour::cameraManager->playerCameraController->SetCameraPos(position + behind);
  Frames();
}

std::string Driver::Status() const {
  const PlayerBearController* bear = QelBehaviour::localPlayer;
  // Has to work without a bear too, since WaitUntil calls it when the bear itself fails to appear;
  // the position is then zero and the state "None".
  const Vec3 at = bear ? bear->GetPosition() : VEC_ZERO;
  // What the bear wears, by the items' names.
  std::string outfit;
  if (bear && bear->cosmeticsController) {
    for (const CosmeticWithLevelV2& pair : bear->cosmeticsController->GetAllEquippedItems()) {
      if (!pair.data) continue;
      outfit += (outfit.empty() ? "" : "+") + pair.data->name;
      // Level 1 goes unsaid, so an item at level 3 reads as its name and ":3", and "+" joins the
      // items.
      if (pair.level > 1) outfit += fmt::format(":{}", pair.level);
    }
  }
  return fmt::format(R"({{"scene":"{}","time":{:.2f},"position":[{:.2f},{:.2f},{:.2f}],)"
                     R"("state":"{}","health":{},"coins":{},"bears":{},"stickers":{},)"
                     R"("outfit":"{}"}})",
                     Scenes::Active().Name(), Time::Now(), at.x, at.y, at.z,
                     bear ? NameOf(bear->GetPlayerState()) : "None", bear ? bear->GetHealth() : 0,
                     CoinsManager::instance ? CoinsManager::instance->GetDisplayedCount() : 0,
                     SaveManager::GetCurrentSave().GetTotalSavedBearsCount(),
                     SaveManager::GetCurrentSave().GetTotalStickerCount(), outfit);
}

}  // namespace Qel
