/*
 * Chooses the mission of the day from a fixed table and starts it in its level. The calendar day
 * gives an id, the id gives a row of `MISSIONS`, and `StartMission` stores it in the static
 * `currentMission` before loading the level. The queries about the running mission read that one
 * value, so they agree until it changes.
 */
#include "game/levels/missions/MissionManager.h"

#include "engine/base/Lists.h"
#include "engine/base/Read.h"
#include "engine/content/Content.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/save/SaveManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/levels/hub/DateTimeManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/menus/windows/RuzazivivShopUI.h"

namespace Qel {
namespace {

// A row's position is its mission id, which the playable list in the content also uses, so
// reordering rows changes what those ids mean.
constexpr MissionData MISSIONS[MissionManager::MISSION_COUNT] = {
    {"mission_lava", 1, false},        {"mission_airplane", 3, false},
    {"mission_egg", 2, true},          {"mission_parkour", 3, false},
    {"mission_electricity", 4, false}, {"mission_lava", 2, false},
    {"mission_egg", 1, true},          {"mission_flooding", 3, false},
    {"mission_airplane", 4, false},    {"mission_parkour", 2, false},
    {"mission_race", 3, true},
};

constexpr int REWARDED_LIVES = 5;

}  // namespace

std::string MissionData::GetDisplayName() const {
  std::string name = LanguageManager::GetText("mission_format");
  LanguageManager::TryReplaceVariable(name, "missionType", type);
  LanguageManager::TryReplaceVariable(name, "levelName", fmt::format("ui_level{}", targetLevel));
  return name;
}

int MissionManager::GetTodayMissionID(int dayOffset) {
  // Subtracted as 0 or 1, so the previous day's mission lasts until the reset time. Day 25 gives
  // 24 % 11 = 2 before the reset and 3 after it.
  const bool isBeforeReset = DateTimeManager::GetSecondsInDay() < DateTimeManager::MISSION_TIME;
  return (DateTimeManager::GetDay() - isBeforeReset + dayOffset) % MISSION_COUNT;
}

const MissionData& MissionManager::GetMissionData(int id) {
  // The second modulo handles negative ids, whose remainder is negative in C++: -1 becomes 10, and
  // 13 becomes 2.
  return MISSIONS[(id % MISSION_COUNT + MISSION_COUNT) % MISSION_COUNT];
}

bool MissionManager::IsMissionBuilt(int id) {
  return Contains(Content::Yaml("Data/Missions.yaml")["playable"].As<std::vector<int>>(), id);
}

void MissionManager::StartMission(int missionId) {
  // Unlike `GetMissionData`, this does not wrap: an id outside the table is ignored.
  if (!HasIndex(MISSIONS, missionId)) return;
  if (!IsMissionBuilt(missionId)) return HubManager::ShowNotBuiltNotice();
  currentMission = missionId;
  LevelLoader::LoadLevel(fmt::format("level_{}", MISSIONS[missionId].targetLevel), 0, true, true);
}

bool MissionManager::IsMissionValid() {
  return IsMissionRunning() &&
         GetMissionData(currentMission).targetLevel == GameManager::GetNumberInCurrentLevelName();
}

bool MissionManager::MissionRequiresTimer() {
  return IsMissionRunning() && GetMissionData(currentMission).requireTimer;
}

std::string_view MissionManager::GetMissionType() {
  return IsMissionRunning() ? GetMissionData(currentMission).type : "";
}

bool MissionManager::HasFinishedTodayMission() {
  return SaveManager::GetCurrentSave().IsTodayMissionFinished();
}

void MissionManager::GiveMissionLife() {
  SaveManager::GetCurrentSave().SetMissionLifeCount(REWARDED_LIVES);
  // Outside the hub there is no shop window to update, so only the save changes.
  if (!HubManager::instance) return;
  RuzazivivShopUI& counter = *HubManager::instance->ruzazivivShopUI;
  counter.OnOpenUI();
  counter.OnWindowFocused(0);
}

}  // namespace Qel
