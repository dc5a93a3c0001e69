// How the save file gets onto the disk and back. Each platform has a handler of its own; the files
// all lie in the player's data folder:
//
//   save.qel     the SaveFile's JSON, encrypted, and nothing else
//   data.json    the save of older versions, read while there is no readable save.qel
//   previous.qel the save.qel before the last write, read when save.qel cannot be
//   backup.txt   the first save.qel that could not be read
#pragma once

#include "game/core/save/SaveFile.h"

namespace Qel {

class SaveHandler {
 public:
  static constexpr std::string_view V2_FILE_NAME = "save.qel";
  static constexpr std::string_view LEGACY_FILE_NAME = "data.json";
  static constexpr std::string_view BACKUP_FILE_NAME = "backup.txt";
  static constexpr std::string_view PREVIOUS_FILE_NAME = "previous.qel";

  virtual ~SaveHandler() = default;

  /// Adds the time played since the last write and writes. On failure it logs an error, leaves the
  /// old file as it was and answers false.
  [[nodiscard]] virtual bool SaveFileToDisk(SaveFile& saveToWrite) = 0;
  /// A new file when there is none that can be read.
  virtual SaveFile LoadFileFromDisk() = 0;
  /// Brings a file read from disk or from the cloud to the running version. Answers false when the
  /// file is refused, and then leaves an empty one in its place.
  virtual bool UpgradeSaveFileVersion(SaveFile& fileToUpgrade);
  virtual std::string GetSaveFolderPath() const;
  virtual std::string GetSaveFilePath() const;

  /// Upgraded to the running version. Empty for a refused file. Throws MalformedData when the text
  /// cannot be read.
  std::optional<SaveFile> LoadFileFromJson(std::string_view jsonData);
  std::string GetLegacyFilePath() const;
  /// Adds the game time since this handler's last write to the file's play time.
  void PrepareSaveForWriting(SaveFile& saveToWrite);
  /// Nothing is written for a speed run.
  static bool ShouldWriteToDisk();

  int lastSaveTime = 0;  // whole seconds of game time
  /// Set by a load that fell back to the save before the last write.
  bool hasRestoredPrevious = false;
};

}  // namespace Qel
