// Owns the save file of the running game: loads it, hands out its slots and writes it when asked.
#pragma once

#include <memory>

#include "engine/base/Bytes.h"
#include "engine/world/Routine.h"
#include "game/core/save/SaveFile.h"

namespace Qel {

class SaveHandler;

class SaveManager {
 public:
  static constexpr int BEAR_PER_LEVEL = 8;
  static constexpr float WAIT_FOR_WRITE_DURATION = 1.5f;  // real seconds

  /// While set, nothing is marked dirty and nothing is written.
  static inline bool isPlayingOnSpeedrunSave = false;

  // What the player is told of the file, by the save indicator.
  /// The load fell back to the save before the last write. Cleared once it has been said.
  static inline bool isPreviousSaveRestored = false;
  /// Where the last write failed; empty after one that worked.
  static inline std::string unwritablePath;
  /// Writes again after a failed write, whether or not anything has changed since.
  static void RetryFailedWrite() {
    if (!unwritablePath.empty()) WriteFileToDisk();
  }

  /// Without a text, loads the file once. With one (a cloud copy), puts it in the file's place and
  /// writes it; a text that cannot be read throws MalformedData and changes nothing.
  static void InitSave(std::string_view json = {});

  static SaveGame& GetCurrentSave();
  /// 0 and 1 are the first two slots; anything else is the third.
  static SaveGame& GetSaveWithID(int saveID);
  static int GetCurrentSaveID() { return currentSaveID; }
  static void SetCurrentSave(int id);
  /// The file on disk keeps the old slot until its next write.
  static void DeleteCurrentSave();
  /// Gives the current slot the outfit of the first other slot that has one.
  static void CopySkin();

  /// Writes a dirty slot shortly, behind the save icon. Requests that come close together merge.
  static void SaveFileToDisk();
  /// Writes a dirty slot now.
  static void SaveFileToDiskImmediate();

  /// Seconds, as of the last write.
  static int GetPlayTime() { return save ? save->playTime : 0; }
  /// This device's user id.
  static std::string GetSaveGuid();
  /// The whole file as ASCII JSON, for the cloud copy.
  static Bytes GetBytes();

  /// With the application's key and a vector of 16 bytes. A failure is logged and gives no bytes.
  static Bytes EncryptByteArray(ByteView clearInput, ByteView randomByteArray);
  /// `quietly` keeps a failure out of the log, for a file that is only being looked at.
  static Bytes DecryptByteArray(ByteView encryptedInput, ByteView randomByteArray,
                                bool quietly = false);
  /// A cipher vector that stands in the settings as 32 hexadecimal digits. Throws ContentError.
  static Bytes VectorFromSetting(std::string_view path);
  /// The file handler of this platform.
  static std::unique_ptr<SaveHandler> CreateSaveHandler();

 private:
  static SaveFile& File();
  /// Without a text, from the disk.
  static void LoadSave(std::string_view jsonData);
  static Routine WaitForWrite();
  static void CancelPendingWrite();
  static bool WriteFileToDisk();

  static inline std::optional<SaveFile> save;
  static inline int currentSaveID = 0;
  static inline RoutineHandle waitForWriteRoutine;
};

}  // namespace Qel
