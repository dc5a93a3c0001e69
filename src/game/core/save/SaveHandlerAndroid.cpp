/*
 * Adds two steps to the mobile handler: a cloud copy, requested once the disk write has succeeded,
 * and a version test that runs before the common upgrade.
 */
#include "game/core/save/SaveHandlerAndroid.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "game/services/GamesServiceManager.h"

namespace Qel {

bool SaveHandlerAndroid::SaveFileToDisk(SaveFile& saveToWrite) {
  if (!ShouldWriteToDisk()) return true;
  Log::Info("Saving file to disk using SaveHandlerAndroid");
  if (!SaveHandlerMobile::SaveFileToDisk(saveToWrite)) return false;
  if (GamesServiceManager::instance) GamesServiceManager::instance->AutoSaveToCloud();
  return true;
}

bool SaveHandlerAndroid::UpgradeSaveFileVersion(SaveFile& fileToUpgrade) {
  if (Contains(fileToUpgrade.gameVersion, "b")) {
    Log::Info("Cheating was detected! A beta save file was used.");
    // The answer false makes LoadFileFromJson return nullopt; a caller that passed its own
    // SaveFile is left with this new one, already upgraded.
    fileToUpgrade = SaveFile();
    SaveHandler::UpgradeSaveFileVersion(fileToUpgrade);
    return false;
  }
  return SaveHandler::UpgradeSaveFileVersion(fileToUpgrade);
}

}  // namespace Qel
