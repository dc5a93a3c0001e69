/*
 * Skips the write during a speed run, answering true because nothing failed, and otherwise leaves
 * it to SaveHandlerMobile.
 */
#include "game/core/save/SaveHandlerIOS.h"

#include "engine/base/Log.h"

namespace Qel {

bool SaveHandlerIOS::SaveFileToDisk(SaveFile& saveToWrite) {
  if (!ShouldWriteToDisk()) return true;
  Log::Info("Saving file to disk using SaveHandlerIOS");
  return SaveHandlerMobile::SaveFileToDisk(saveToWrite);
}

}  // namespace Qel
