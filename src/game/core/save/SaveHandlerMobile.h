// Keeps the save encrypted in the data folder, and reads the save of older versions while there is
// no newer one. The platforms' handlers build on it.
#pragma once

#include "engine/base/Bytes.h"
#include "game/core/save/SaveHandler.h"

namespace Qel {

class SaveHandlerMobile : public SaveHandler {
 public:
  [[nodiscard]] bool SaveFileToDisk(SaveFile& saveToWrite) override;
  SaveFile LoadFileFromDisk() override;

  /// The vector of the save file's cipher, from the settings.
  static Bytes SaveRandomArray();
  /// Text to encrypted bytes and back. Nothing is compressed, whatever the names say.
  static Bytes CompressSaveFile(std::string_view jsonData);
  static std::string DecompressSaveFile(ByteView encryptedByteArray, bool quietly = false);

  /// Older versions stored Base64 in which every 16-bit unit was shifted. Throws MalformedData for
  /// a text that does not turn back into Base64.
  static std::string LegacyDeobfuscate(std::string_view data);
  /// What older versions wrote; kept to make such files.
  static std::string LegacyObfuscate(std::string_view data);
  /// Shifts every unit, wrapping by 65535.
  static std::u16string LegacyCaesar(std::u16string_view source, int16_t shift);

 private:
  /// Empty when it cannot be read, with a warning unless `quietly`.
  std::optional<SaveFile> ReadSaveFile(const std::string& path, bool quietly);
  std::string PathOf(std::string_view name) const;
};

}  // namespace Qel
