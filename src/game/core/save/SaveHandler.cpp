/*
 * Names the save files' paths, keeps the play time and turns JSON into an upgraded SaveFile.
 * LoadFileFromJson parses first and then calls the virtual UpgradeSaveFileVersion, so a platform's
 * override decides whether the file is refused.
 */
#include "game/core/save/SaveHandler.h"

#include "engine/app/App.h"
#include "engine/base/Strings.h"
#include "engine/platform/Storage.h"
#include "engine/world/Time.h"
#include "game/core/save/SaveManager.h"

namespace Qel {

bool SaveHandler::UpgradeSaveFileVersion(SaveFile& fileToUpgrade) {
  for (SaveGame* slot : {&fileToUpgrade.saveA, &fileToUpgrade.saveB, &fileToUpgrade.saveC}) {
    slot->UpdateSaveVersion();
  }
  fileToUpgrade.gameVersion = App::Version();
  return true;
}

std::string SaveHandler::GetSaveFolderPath() const {
  std::string file = Storage::PathOf("");
  // Drops the last character, since callers put their own "/" before a file name.
  file.pop_back();
  return file;
}

std::string SaveHandler::GetSaveFilePath() const {
  return GetSaveFolderPath() + "/" + std::string(V2_FILE_NAME);
}

std::string SaveHandler::GetLegacyFilePath() const {
  return GetSaveFolderPath() + "/" + std::string(LEGACY_FILE_NAME);
}

std::optional<SaveFile> SaveHandler::LoadFileFromJson(std::string_view jsonData) {
  SaveFile file = SaveFile::FromJson(jsonData);
  if (!UpgradeSaveFileVersion(file)) return std::nullopt;
  return file;
}

void SaveHandler::PrepareSaveForWriting(SaveFile& saveToWrite) {
  const int now = CeilToInt(Time::Now());
  // With playTime 100, lastSaveTime 40 and now 55, the file gets 115 and the next call counts from
  // 55. The sum is 64-bit, so it cannot overflow before the clamp.
  const int64_t total = int64_t{saveToWrite.playTime} + now - std::exchange(lastSaveTime, now);
  saveToWrite.playTime = std::clamp<int64_t>(total, 0, std::numeric_limits<int>::max());
}

bool SaveHandler::ShouldWriteToDisk() { return !SaveManager::isPlayingOnSpeedrunSave; }

}  // namespace Qel
