/*
 * Places the spawner in a random room, hides the coin and health displays, and runs two loops: one
 * for the device's date and time, one for the seconds spent here. The loops start in OnStart, stop
 * in OnDisable and start again in OnEnable, with handles that keep each from running twice.
 * ExitBackrooms raises a static flag and loads the village.
 */
#include "game/levels/backrooms/BackroomsManager.h"

#include <fmt/core.h>

#include "engine/platform/WallClock.h"
#include "engine/platform/Window.h"
#include "engine/render/PostVolume.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/flow/TimerManager.h"
#include "game/menus/hud/HealthDisplay.h"
#include "game/menus/hud/MainCoinDisplay.h"
#include "game/player/travel/PlayerSpawner.h"

namespace Qel {
namespace {

constexpr const char* HEALTH_DISPLAY = "GameManager/Canvas/Player UI/Health";

}  // namespace

void BackroomsManager::Describe(Type<BackroomsManager>& type) {
  using Self = BackroomsManager;
  type.Field("realTimeText", &Self::realTimeText)
      .Field("realDateText", &Self::realDateText)
      .Field("timerText", &Self::timerText)
      .Field("playerSpawner", &Self::playerSpawner)
      .Field("spawnPositions", &Self::spawnPositions, Required)
      .Operation("ExitBackrooms", &Self::ExitBackrooms);
}

// Each client picks a room of its own: the rooms look alike, and nothing in them is shared.
void BackroomsManager::OnCreate() {
  const int count = spawnPositions->ChildCount();
  // With no rooms to choose from, the spawner stays where the scene put it.
  if (count == 0 || !playerSpawner) return;
  const Object& spawn = spawnPositions->Child(Chance().Range(0, count));
  playerSpawner->GetObject().SetPosition(spawn.Position());
  playerSpawner->GetObject().SetRotation(spawn.Rotation());
}

void BackroomsManager::OnStart() {
  if (game && game->coinUI) game->coinUI->GetObject().SetActive(false);
  // Nothing here can hurt the bear, so its hearts would only be clutter.
  if (game && game->healthDisplay) game->healthDisplay->GetObject().SetActive(false);
  QELUtils::TryDisableObject(HEALTH_DISPLAY);
  // Lets OnEnable restart the clocks from now on; an enable that comes before OnStart does
  // nothing.
  _isStarted = true;
  StartClocks();
  exitBackrooms = false;
}

void BackroomsManager::OnEnable() {
  if (_isStarted) StartClocks();
}

void BackroomsManager::OnDisable() {
  // The count of seconds is kept, so the timer goes on from it when enabled again.
  _clock.Stop();
  _timer.Stop();
}

void BackroomsManager::StartClocks() {
  // A second loop beside a running one would count every second twice.
  if (!_clock.IsRunning()) _clock = StartRoutine(RunClock());
  if (!_timer.IsRunning()) _timer = StartRoutine(RunTimer());
}

Routine BackroomsManager::RunClock() {
  while (true) {
    const LocalTime now = WallClock::Now();
    if (realDateText) realDateText->SetText(ShortDate(now));
    if (realTimeText) realTimeText->SetText(ClockTime(now));
    co_await RealSeconds(CLOCK_PERIOD);
  }
}

// Whole seconds from the first: it shows one at once.
Routine BackroomsManager::RunTimer() {
  while (true) {
    ++_seconds;
    if (timerText)
      timerText->SetText(TimerManager::SecondToTime(static_cast<float>(_seconds), false));
    co_await Seconds(1);
  }
}

void BackroomsManager::ExitBackrooms() {
  // Raised before the load, so that it is already set when the village reads it; being static, it
  // outlives this level.
  exitBackrooms = true;
  LevelLoader::LoadLevel("hub", 0, /*useTransition=*/true, /*saveCoins=*/true);
}

std::string BackroomsManager::ShortDate(const LocalTime& time) {
  return fmt::format("{}/{}/{}", time.month, time.day, time.year);
}

std::string BackroomsManager::ClockTime(const LocalTime& time) {
  // Hours 0 and 12 both show as 12, told apart by AM and PM; 19 becomes 07 PM.
  const int hour = time.hour % 12 == 0 ? 12 : time.hour % 12;
  return fmt::format("{:02}:{:02} {}", hour, time.minute, time.hour < 12 ? "AM" : "PM");
}

void ScaleFilmGrain::Describe(Type<ScaleFilmGrain>&) {}

void ScaleFilmGrain::OnStart() {
  // A screen 1080 pixels high gives a grain size of 2.16. A volume without grain is left alone.
  if (Grain* grain = Require<PostVolume>().Find<Grain>())
    grain->size = static_cast<float>(Window::Size().y) / HEIGHT_PER_GRAIN;
}

}  // namespace Qel
