// The save file's JSON, as the cloud or a damaged file might hand it over, and the texts around it.
#include "engine/app/App.h"
#include "game/GameTypes.h"
#include "game/core/save/SaveHandlerAndroid.h"

using namespace Qel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static App app({.registerTypes = RegisterGameTypes});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SaveHandlerAndroid handler;
  try {
    if (const std::optional<SaveFile> file = handler.LoadFileFromJson(text)) {
      // What was read must write, and read back.
      if (!handler.LoadFileFromJson(file->ToJson())) __builtin_trap();
    }
  } catch (const MalformedData&) {
  }
  try {
    SaveHandlerMobile::LegacyDeobfuscate(text);
  } catch (const MalformedData&) {
  }
  SaveHandlerMobile::DecompressSaveFile(AsBytes(text), true);
  return 0;
}
