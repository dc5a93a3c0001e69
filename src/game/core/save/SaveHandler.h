// How the save file gets onto the disk and back.
//
//   save.qel     the SaveFile's JSON, encrypted, and nothing else
//   data.json    the save of older versions, read while there is no readable save.qel
//   backup.txt   the latest save.qel that could not be read
#pragma once

#include "game/core/save/SaveFile.h"

namespace Qel {

class SaveHandler {
 public:
  static constexpr std::string_view V2_FILE_NAME = "save.qel";
  static constexpr std::string_view LEGACY_FILE_NAME = "data.json";
  static constexpr std::string_view BACKUP_FILE_NAME = "backup.txt";

  /// A new file when there is none that can be read.
  static SaveFile LoadFileFromDisk();
  /// Upgraded to the running version. Empty for a beta version's file, which is refused. Throws
  /// MalformedData when the text cannot be read.
  static std::optional<SaveFile> LoadFileFromJson(std::string_view jsonData);

  /// Adds the time played since the last write, writes and asks for a cloud copy. On failure it
  /// logs an error and leaves the old file as it was.
  [[nodiscard]] bool SaveFileToDisk(SaveFile& saveToWrite);

 private:
  void PrepareSaveForWriting(SaveFile& saveToWrite);

  int lastSaveTime = 0;  // whole seconds of game time
};

}  // namespace Qel
