/*
 * Turns a reading of the wall clock, taken once a second, into the start of the mission day and
 * the two countdown texts. OnStart takes a first reading before it asks whether lives are due,
 * since that test works from the shared static date, and only then starts the loop that keeps the
 * date fresh.
 */
#include "game/levels/hub/DateTimeManager.h"

#include "engine/base/Strings.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/save/SaveGame.h"
#include "game/core/text/LanguageManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/levels/missions/MissionCinematic.h"

namespace Qel {
namespace {

constexpr int DAILY_LIVES = 3;

bool IsShown(const Text* display) { return display && display->GetObject().IsActive(); }

}  // namespace

void DateTimeManager::Describe(Type<DateTimeManager>& type) {
  type.Field("nextMissionTimeDisplay", &DateTimeManager::nextMissionTimeDisplay)
      .Field("shopTimeDisplay", &DateTimeManager::shopTimeDisplay);
}

void DateTimeManager::OnStart() {
  instance = this;
  date = WallClock::Now();
  if (!HasPlayedSinceMissionReset()) {
    SaveGame& save = gameSaveData();
    // Tops the lives up and doesn't add to them: a save with 1 life goes to 3, while one with 5
    // keeps its 5.
    save.SetMissionLifeCount(std::max(save.GetMissionLifeCount(), DAILY_LIVES));
    save.SetTodayMissionFinished(false);
  }
  StartRoutine(RunClock());
}

bool DateTimeManager::HasPlayedSinceMissionReset() {
  // Before ten the last reset was yesterday's. At 09:00 sinceTen is 32400 - 36000 = -3600, so the
  // reset lies 82800 seconds back; at 11:00 it is simply 3600.
  const int sinceTen = GetSecondsInDay() - MISSION_TIME;
  const int sinceReset = sinceTen > 0 ? sinceTen : sinceTen + SEC_PER_DAY;
  if (gameSaveData().GetLastSessionTimestamp() > GetTimestamp() - sinceReset) return true;
  gameSaveData().SetSaveTimestamp(GetTimestamp());
  return false;
}

Routine DateTimeManager::RunClock() {
  for (;;) {
    date = WallClock::Now();
    if (GetSecondsInDay() == MISSION_TIME) BeginMissionDay();
    UpdateMissionTimeUI();
    UpdateShopTimeUI();
    co_await Seconds(1);
  }
}

// The lives, and the stamp on the save, follow on the next visit to the hub.
void DateTimeManager::BeginMissionDay() {
  MissionCinematic::playCinematic = true;
  gameSaveData().SetTodayMissionFinished(false);
  if (HubManager::instance) HubManager::instance->CloseShop();
}

void DateTimeManager::UpdateMissionTimeUI() {
  if (!IsShown(nextMissionTimeDisplay)) return;
  // The added day keeps the difference from going negative after ten: at 11:00 it gives (86400 +
  // 36000 - 39600) % 86400 = 82800, shown as 23 hours.
  const int untilReset = (SEC_PER_DAY + MISSION_TIME - GetSecondsInDay()) % SEC_PER_DAY;
  nextMissionTimeDisplay->SetText(TimeDisplay(untilReset));
}

void DateTimeManager::UpdateShopTimeUI() {
  if (!IsShown(shopTimeDisplay)) return;
  // Counts from 28800 down to 1 and never shows 0. At 09:00, 32400 % 28800 = 3600 leaves 25200
  // seconds, or 7 hours.
  shopTimeDisplay->SetText(LanguageManager::GetText("ui_item_time") + " " +
                           TimeDisplay(SHOP_TIME - GetSecondsInDay() % SHOP_TIME));
}

std::string DateTimeManager::TimeDisplay(int seconds) {
  std::string text = LanguageManager::GetText("time_format");
  text = ReplaceAll(text, "{hour}", GetTimeString(seconds / 3600));
  text = ReplaceAll(text, "{minute}", GetTimeString(seconds % 3600 / 60));
  return ReplaceAll(text, "{second}", GetTimeString(seconds % 60));
}

std::string DateTimeManager::GetTimeString(int value) { return fmt::format("{:02}", value); }

}  // namespace Qel
