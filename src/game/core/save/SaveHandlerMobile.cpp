/*
 * Writes the save as encrypted JSON and loads the first file that can be read. A write turns the
 * SaveFile into JSON, encrypts it and tests the old file before replacing it. A load goes from the
 * newest file to the oldest format and ends with a new SaveFile. Unreadable text travels as
 * MalformedData, which ReadSaveFile and LoadFileFromDisk catch and turn into the next attempt.
 */
#include "game/core/save/SaveHandlerMobile.h"

#include "engine/base/Log.h"
#include "engine/content/Settings.h"
#include "engine/platform/Cipher.h"
#include "engine/platform/Files.h"
#include "game/core/save/SaveManager.h"

namespace Qel {
namespace {

std::string ReadFile(const std::string& path) {
  const std::optional<std::string> contents = Files::ReadAll(path);
  if (!contents) throw MalformedData("the file cannot be opened");
  return *contents;
}

int16_t LegacyShift() { return static_cast<int16_t>(Settings::At("save.legacyShift").As<int>()); }

/// The 16-bit code units of UTF-8 text. Anything beyond them is no part of a legacy file.
std::u16string CodeUnitsOf(std::string_view text) {
  std::u16string units;
  for (const uint8_t byte : text) {
    // A lead byte leaves its low bits as a new unit, and each continuation byte shifts that unit
    // left and adds six bits. For C3 A9 that is 3, then 3 << 6 | 0x29 = 0xE9.
    if ((byte & 0xC0) == 0x80 && !units.empty()) {
      units.back() = units.back() << 6 | (byte & 0x3F);
    } else {
      units += byte < 0x80 ? byte : byte < 0xE0 ? byte & 0x1F : byte & 0x0F;
    }
  }
  return units;
}

// Encodes each unit by itself, even one in the surrogate range, where a shifted character may
// land. CodeUnitsOf reads such three-byte groups back to the same unit.
std::string Utf8Of(std::u16string_view units) {
  std::string text;
  for (const char16_t unit : units) {
    if (unit < 0x80) {
      text += static_cast<char>(unit);
    } else if (unit < 0x800) {
      text += static_cast<char>(0xC0 | unit >> 6);
      text += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      text += static_cast<char>(0xE0 | unit >> 12);
      text += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return text;
}

}  // namespace

bool SaveHandlerMobile::SaveFileToDisk(SaveFile& saveToWrite) {
  // Must come before ToJson, or the JSON would carry the old play time.
  PrepareSaveForWriting(saveToWrite);
  const Bytes encrypted = CompressSaveFile(saveToWrite.ToJson());
  // An empty result is a failed cipher, and must not take the place of a good file.
  if (encrypted.empty()) return false;
  // Only a file that can be read is worth keeping: a damaged one must not push out a good one.
  const std::string path = GetSaveFilePath();
  // This decrypts, parses and upgrades the old file into a throwaway SaveFile, quietly, because a
  // damaged file is no news at this point.
  const bool isOldFileGood = Files::Exists(path) && ReadSaveFile(path, true);
  return Files::ReplaceKeeping(path, AsText(encrypted),
                               isOldFileGood ? PathOf(PREVIOUS_FILE_NAME) : "");
}

std::optional<SaveFile> SaveHandlerMobile::ReadSaveFile(const std::string& path, bool quietly) {
  try {
    // A file refused for its version yields an empty SaveFile, not nullopt. It therefore counts as
    // readable, and a load stops there instead of going on to an older file.
    return LoadFileFromJson(DecompressSaveFile(AsBytes(ReadFile(path)), quietly))
        .value_or(SaveFile());
  } catch (const MalformedData& error) {
    if (!quietly) Log::Warning("Error in V2 save load!\n{}", error.what());
    return std::nullopt;
  }
}

std::string SaveHandlerMobile::PathOf(std::string_view name) const {
  return GetSaveFolderPath() + "/" + std::string(name);
}

SaveFile SaveHandlerMobile::LoadFileFromDisk() {
  Log::Info("Loading file to disk using SaveHandlerMobile");

  if (const std::string path = GetSaveFilePath(); Files::Exists(path)) {
    if (std::optional<SaveFile> file = ReadSaveFile(path, false)) return std::move(*file);
    // The first damaged file is kept for whoever can mend it; a later one is only written over.
    const std::string backup = PathOf(BACKUP_FILE_NAME);
    // Either way previous.qel outlives the next write: a moved file is no longer at `path`, and
    // one left there fails the test in SaveFileToDisk.
    if (Files::Exists(backup)) {
      Log::Warning("Left {} as it is, since {} holds an older one", path, backup);
    } else if (!Files::Move(path, backup)) {
      Log::Warning("Could not move {} to {}", path, backup);
    }
  }

  if (const std::string path = PathOf(PREVIOUS_FILE_NAME); Files::Exists(path)) {
    if (std::optional<SaveFile> file = ReadSaveFile(path, false)) {
      Log::Warning("Loaded {}, the save before the last write", path);
      hasRestoredPrevious = true;
      return std::move(*file);
    }
  }

  if (const std::string path = GetLegacyFilePath(); Files::Exists(path)) {
    try {
      const std::string text = ReadFile(path);
      // A legacy file may also hold plain JSON, recognised by its opening brace; other text is
      // taken as shifted Base64.
      const std::string json = text.starts_with('{') ? text : LegacyDeobfuscate(text);
      return LoadFileFromJson(json).value_or(SaveFile());
    } catch (const MalformedData& error) {
      Log::Warning("Error in legacy save load!\n{}", error.what());
    }
  }
  return {};
}

Bytes SaveHandlerMobile::SaveRandomArray() {
  return SaveManager::VectorFromSetting("save.saveRandomArray");
}

Bytes SaveHandlerMobile::CompressSaveFile(std::string_view jsonData) {
  return SaveManager::EncryptByteArray(AsBytes(jsonData), SaveRandomArray());
}

std::string SaveHandlerMobile::DecompressSaveFile(ByteView encryptedByteArray, bool quietly) {
  return std::string(
      AsText(SaveManager::DecryptByteArray(encryptedByteArray, SaveRandomArray(), quietly)));
}

std::string SaveHandlerMobile::LegacyDeobfuscate(std::string_view data) {
  const std::u16string base64 =
      LegacyCaesar(CodeUnitsOf(data), static_cast<int16_t>(-LegacyShift()));
  std::string ascii;
  // '?' is not in the Base64 alphabet, so a unit beyond ASCII cannot pass for a valid character.
  for (const char16_t unit : base64) ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
  const std::optional<Bytes> json = Cipher::FromBase64(ascii);
  if (!json) throw MalformedData("the text is not Base64");
  return std::string(AsText(*json));
}

std::string SaveHandlerMobile::LegacyObfuscate(std::string_view data) {
  const std::string base64 = Cipher::ToBase64(AsBytes(data));
  return Utf8Of(LegacyCaesar(std::u16string(base64.begin(), base64.end()), LegacyShift()));
}

std::u16string SaveHandlerMobile::LegacyCaesar(std::u16string_view source, int16_t shift) {
  constexpr int WRAP = 65535;  // one short of the units' range, but that is the format
  std::u16string shifted;
  for (const char16_t unit : source) {
    const int sum = unit + shift;
    // With shift 5, unit 65533 gives 65538 and wraps to 3; shift -5 takes 3 to -2 and back to
    // 65533. Units 0 and 65535 can both end up as 5, which does no harm to Base64, as it contains
    // neither.
    shifted += static_cast<char16_t>(sum > WRAP ? sum - WRAP : sum < 0 ? sum + WRAP : sum);
  }
  return shifted;
}

}  // namespace Qel
