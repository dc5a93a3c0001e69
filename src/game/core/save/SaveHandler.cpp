#include "game/core/save/SaveHandler.h"

#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/content/Settings.h"
#include "engine/platform/Cipher.h"
#include "engine/platform/Files.h"
#include "engine/platform/Storage.h"
#include "engine/world/Time.h"
#include "game/core/save/SaveManager.h"
#include "game/services/GamesServiceManager.h"

namespace Qel {
namespace {

Bytes SaveRandomArray() { return SaveManager::VectorFromSetting("save.saveRandomArray"); }

std::string ReadFile(const std::string& path) {
  const std::optional<std::string> contents = Files::ReadAll(path);
  if (!contents) throw MalformedData("the file cannot be opened");
  return *contents;
}

std::string DecompressSaveFile(std::string_view encrypted) {
  return std::string(AsText(SaveManager::DecryptByteArray(AsBytes(encrypted), SaveRandomArray())));
}

/// The 16-bit code units of UTF-8 text. Anything beyond them is no part of a legacy file.
std::u16string CodeUnitsOf(std::string_view text) {
  std::u16string units;
  for (const uint8_t byte : text) {
    if ((byte & 0xC0) == 0x80 && !units.empty()) {
      units.back() = units.back() << 6 | (byte & 0x3F);
    } else {
      units += byte < 0x80 ? byte : byte < 0xE0 ? byte & 0x1F : byte & 0x0F;
    }
  }
  return units;
}

char16_t LegacyCaesar(char16_t unit, int16_t shift) {
  constexpr int WRAP = 65535;  // one short of the units' range, but that is the format
  const int sum = unit + shift;
  return sum > WRAP ? sum - WRAP : sum < 0 ? sum + WRAP : sum;
}

/// Older versions stored Base64 in which every character was shifted.
std::string LegacyDeobfuscate(std::string_view data) {
  const int shift = Settings::At("save.legacyShift").As<int>();
  std::string base64;
  for (const char16_t unit : CodeUnitsOf(data)) {
    const char16_t plain = LegacyCaesar(unit, -shift);
    base64 += plain < 0x80 ? static_cast<char>(plain) : '?';
  }
  const std::optional<Bytes> json = Cipher::FromBase64(base64);
  if (!json) throw MalformedData("the text is not Base64");
  return std::string(AsText(*json));
}

}  // namespace

SaveFile SaveHandler::LoadFileFromDisk() {
  Log::Info("Loading file to disk using SaveHandlerMobile");

  if (const std::string path = Storage::PathOf(V2_FILE_NAME); Files::Exists(path)) {
    try {
      return LoadFileFromJson(DecompressSaveFile(ReadFile(path))).value_or(SaveFile());
    } catch (const MalformedData& error) {
      Log::Warning("Error in V2 save load!\n{}", error.what());
      if (!Files::Move(path, Storage::PathOf(BACKUP_FILE_NAME))) {
        Log::Warning("Could not move {} to {}", path, BACKUP_FILE_NAME);
      }
    }
  }

  if (const std::string path = Storage::PathOf(LEGACY_FILE_NAME); Files::Exists(path)) {
    try {
      const std::string text = ReadFile(path);
      const std::string json = text.starts_with('{') ? text : LegacyDeobfuscate(text);
      return LoadFileFromJson(json).value_or(SaveFile());
    } catch (const MalformedData& error) {
      Log::Warning("Error in legacy save load!\n{}", error.what());
    }
  }
  return {};
}

std::optional<SaveFile> SaveHandler::LoadFileFromJson(std::string_view jsonData) {
  SaveFile file = SaveFile::FromJson(jsonData);
  if (Contains(file.gameVersion, "b")) {
    Log::Info("Cheating was detected! A beta save file was used.");
    return std::nullopt;
  }
  for (SaveGame* slot : {&file.saveA, &file.saveB, &file.saveC}) slot->UpdateSaveVersion();
  file.gameVersion = App::Version();
  return file;
}

bool SaveHandler::SaveFileToDisk(SaveFile& saveToWrite) {
  if (SaveManager::isPlayingOnSpeedrunSave) return true;
  Log::Info("Saving file to disk using SaveHandlerAndroid");

  PrepareSaveForWriting(saveToWrite);
  const Bytes encrypted =
      SaveManager::EncryptByteArray(AsBytes(saveToWrite.ToJson()), SaveRandomArray());
  if (encrypted.empty()) return false;
  if (!Files::Replace(Storage::PathOf(V2_FILE_NAME), AsText(encrypted))) return false;

  if (GamesServiceManager::instance) GamesServiceManager::instance->AutoSaveToCloud();
  return true;
}

void SaveHandler::PrepareSaveForWriting(SaveFile& saveToWrite) {
  const int now = CeilToInt(Time::Now());
  const int64_t total = int64_t{saveToWrite.playTime} + now - std::exchange(lastSaveTime, now);
  saveToWrite.playTime = std::clamp<int64_t>(total, 0, std::numeric_limits<int>::max());
}

}  // namespace Qel
