/*
 * Holds the running game's save file in memory and passes it to and from a platform handler. The
 * slot accessors load it on first use, so callers need no explicit start. A request to save either
 * waits in a routine behind the save icon or is carried out at once; both end in WriteFileToDisk,
 * which writes the whole file and notes a failing path for a later retry. The remaining functions
 * turn the file into bytes for the cloud copy and run bytes through the cipher.
 */
#include "game/core/save/SaveManager.h"

#include <charconv>

#include "engine/base/Log.h"
#include "engine/content/Settings.h"
#include "engine/platform/Cipher.h"
#include "engine/platform/Storage.h"
#include "game/core/save/SaveHandlerAndroid.h"
#include "game/core/save/SaveIndicator.h"
#include "game/online/session/QELMultiplayerManager.h"

namespace Qel {
namespace {

std::unique_ptr<SaveHandler> _saveHandler;

/// What the save's cipher needs: the application's key and a vector.
struct AesInstance {
  Cipher::Key key;
  Cipher::InitVector vector;
};

/// Empty, with an error in the log, for a vector of another size than 16 bytes. The key is made
/// afresh each time and never kept.
std::optional<AesInstance> CreateAesInstance(ByteView randomByteArray) {
  AesInstance aes;
  if (randomByteArray.size() != aes.vector.size()) {
    Log::Error("Failed to create AES instance!\nIncorrect random byte array");
    return std::nullopt;
  }
  std::ranges::copy(randomByteArray, aes.vector.begin());
  // The key follows from the identifier alone, so a change of that setting makes everything
  // encrypted before it unreadable.
  aes.key = Cipher::Sha256(AsBytes(Settings::Text("application.identifier")));
  return aes;
}

/// A random UUID, version 4.
std::string NewGuid() {
  Bytes bytes = Cipher::RandomBytes(16);
  // Byte 6 carries the version in its high half and byte 8 the variant in its top two bits: 0xAB
  // becomes 0x4B in the first, 0xFF becomes 0xBF in the second.
  bytes[6] = (bytes[6] & 0x0F) | 0x40;
  bytes[8] = (bytes[8] & 0x3F) | 0x80;
  std::string text;
  for (const uint8_t byte : bytes) text += fmt::format("{:02x}", byte);
  // The positions already count the dashes put in before them, so they must stay in ascending
  // order. The groups come out as 8, 4, 4, 4 and 12 digits.
  for (const size_t position : {8, 13, 18, 23}) text.insert(position, 1, '-');
  return text;
}

}  // namespace

void SaveManager::InitSave(std::string_view json) {
  // Once a file is loaded, a call without a text must not replace the progress in memory with what
  // is on disk.
  if (json.empty() && save) return;
  // The new handler goes on from the old one's clock, or time that is already in the file would be
  // added to it again.
  std::unique_ptr<SaveHandler> handler = CreateSaveHandler();
  if (_saveHandler) handler->lastSaveTime = _saveHandler->lastSaveTime;
  // Swapped in before the load because LoadSave works through _saveHandler. If the text cannot be
  // read, the handler is swapped back, and `save` still holds the old file, as it is assigned only
  // after the reading.
  std::swap(_saveHandler, handler);
  try {
    LoadSave(json);
  } catch (...) {
    std::swap(_saveHandler, handler);
    throw;
  }
  currentSaveID = 0;
}

std::unique_ptr<SaveHandler> SaveManager::CreateSaveHandler() {
  return std::make_unique<SaveHandlerAndroid>();
}

void SaveManager::LoadSave(std::string_view jsonData) {
  if (jsonData.empty()) {
    save = _saveHandler->LoadFileFromDisk();
    isPreviousSaveRestored = _saveHandler->hasRestoredPrevious;
    return;
  }
  const std::optional<SaveFile> restored = _saveHandler->LoadFileFromJson(jsonData);
  // Set before the write below, which fetches it through File(); without a file there, that would
  // start another load.
  save = restored.value_or(SaveFile());
  // A write still waiting from before would otherwise store whatever is in memory by then, even
  // the blank file that follows a refused text.
  CancelPendingWrite();
  // A cloud copy is written at once, though its slots are clean; a refused one is not.
  if (!restored || WriteFileToDisk()) return;
  // Whichever slot is played next takes the file along.
  for (int id = 0; id < SaveFile::SLOT_COUNT; ++id) GetSaveWithID(id).SetSaveDirty(true);
}

SaveFile& SaveManager::File() {
  if (!save) InitSave();
  return *save;
}

SaveGame& SaveManager::GetCurrentSave() {
  if (!save) InitSave();
  return GetSaveWithID(currentSaveID);
}

SaveGame& SaveManager::GetSaveWithID(int saveID) {
  SaveFile& file = File();
  return saveID == 0 ? file.saveA : saveID == 1 ? file.saveB : file.saveC;
}

void SaveManager::SetCurrentSave(int id) {
  // A load sets the current slot back to 0, so it has to come before the assignment, or the chosen
  // id would be lost.
  if (!save) InitSave();
  currentSaveID = id;
}

void SaveManager::DeleteCurrentSave() { GetCurrentSave() = SaveGame(); }

void SaveManager::CopySkin() {
  for (int id = 0; id < SaveFile::SLOT_COUNT; ++id) {
    const SaveGame& other = GetSaveWithID(id);
    if (id == currentSaveID || other.IsSaveEmpty() || other.IsPlayerOutfitEmpty()) continue;
    GetCurrentSave().SavePlayerOutfit(other.GetPlayerOutfit());
    return;
  }
}

void SaveManager::SaveFileToDisk() {
  // The current slot's mark alone decides, though a write takes all the slots along.
  if (!GetCurrentSave().IsDirty()) return;
  // The indicator is what runs the routine; without one the write cannot wait.
  if (!SaveIndicator::instance) {
    WriteFileToDisk();
    return;
  }
  // Each request starts the wait afresh: one at 0 s and another at 1 s give a single write, about
  // 2.5 s in.
  waitForWriteRoutine.Stop();
  waitForWriteRoutine = SaveIndicator::instance->StartRoutine(WaitForWrite());
}

Routine SaveManager::WaitForWrite() {
  SaveIndicator::instance->ShowSaveAnimation(true);
  co_await RealSeconds(WAIT_FOR_WRITE_DURATION);
  co_await NextFrame();
  WriteFileToDisk();
  SaveIndicator::instance->ShowSaveAnimation(false);
}

void SaveManager::SaveFileToDiskImmediate() {
  if (!GetCurrentSave().IsDirty()) return;
  CancelPendingWrite();
  WriteFileToDisk();
}

void SaveManager::CancelPendingWrite() {
  waitForWriteRoutine.Stop();
  // A stopped routine never reaches its own call that hides the icon, so it is hidden here.
  if (SaveIndicator::instance) SaveIndicator::instance->ShowSaveAnimation(false);
}

bool SaveManager::WriteFileToDisk() {
  SaveFile& file = File();
  const bool isWritten = _saveHandler->SaveFileToDisk(file);
  if (QELMultiplayerManager::instance) QELMultiplayerManager::instance->SetHostSavedData();
  // After a failure the slot stays dirty, so the next ordinary request tries again.
  if (isWritten) GetCurrentSave().SetSaveDirty(false);
  unwritablePath = isWritten ? "" : _saveHandler->GetSaveFilePath();
  return isWritten;
}

std::string SaveManager::GetSaveGuid() {
  // Kept in the preferences and not in the save, so loading another file leaves the id as it was.
  if (!Preferences::Has("guid")) Preferences::SetText("guid", NewGuid());
  return Preferences::GetText("guid");
}

Bytes SaveManager::GetBytes() {
  Bytes ascii;
  for (const uint8_t byte : File().ToJson()) {
    // A character outside ASCII becomes a single question mark: its lead byte gives the mark and
    // its continuation bytes are dropped. For 0xC3 0xA9 the first yields '?' and the second
    // nothing.
    const bool continuesCharacter = (byte & 0xC0) == 0x80;
    if (!continuesCharacter) ascii.push_back(byte < 0x80 ? byte : '?');
  }
  return ascii;
}

Bytes SaveManager::EncryptByteArray(ByteView clearInput, ByteView randomByteArray) {
  const std::optional<AesInstance> aes = CreateAesInstance(randomByteArray);
  // A vector of the wrong size has been logged already. It gives empty bytes here, not an empty
  // optional, so that it is not reported again as a refusal by the cipher.
  std::optional<Bytes> encrypted =
      aes ? Cipher::Encrypt(clearInput, aes->key, aes->vector) : Bytes();
  if (!encrypted)
    Log::Error("Failed to encrypt bytes!\nThe cipher refused {} bytes", clearInput.size());
  return std::move(encrypted).value_or(Bytes());
}

Bytes SaveManager::DecryptByteArray(ByteView encryptedInput, ByteView randomByteArray,
                                    bool quietly) {
  const std::optional<AesInstance> aes = CreateAesInstance(randomByteArray);
  std::optional<Bytes> clear =
      aes ? Cipher::Decrypt(encryptedInput, aes->key, aes->vector) : Bytes();
  if (!clear && !quietly)
    Log::Error("Failed to decrypt bytes!\nThe cipher refused {} bytes", encryptedInput.size());
  return std::move(clear).value_or(Bytes());
}

Bytes SaveManager::VectorFromSetting(std::string_view path) {
  const Node& setting = Settings::At(path);
  const std::string& digits = setting.Text();
  Bytes vector(Cipher::InitVector().size());
  // The length is checked first, so the loop cannot read past the end of the text.
  bool isValid = digits.size() == 2 * vector.size();
  for (size_t i = 0; isValid && i < vector.size(); ++i) {
    const char* pair = &digits[2 * i];
    // Parsing stops at the first character that is no hexadecimal digit, so "7g" ends one short of
    // the pair and fails.
    isValid = std::from_chars(pair, pair + 2, vector[i], 16).ptr == pair + 2;
  }
  if (!isValid) setting.FailExpecting("32 hexadecimal digits");
  return vector;
}

}  // namespace Qel
