// A player's settings.yaml and preferences.json, as they may be found in the data folder. The first
// byte says which of the two the rest is.
#include "engine/content/Settings.h"

#include "engine/content/Content.h"
#include "engine/platform/Files.h"
#include "engine/platform/Storage.h"
#include "engine/world/TypeRegistry.h"

using namespace Qel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const Files::TemporaryFolder data;
  static const Storage storage(data.Path());
  static const TypeRegistry types;
  static const Content content(*Files::FindBesideProgram("content"), types);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool isSettings = data[0] & 1;
  const std::string path = Storage::PathOf(isSettings ? "settings.yaml" : "preferences.json");
  if (!Files::Replace(path, text)) return 0;
  if (isSettings) {
    try {
      const Settings settings;
      Settings::At("relay.regions").Entries();
    } catch (const ContentError&) {
    }
  } else {
    const Preferences preferences;
    Preferences::GetText("guid");
    Preferences::SetInt("volume", 3);
  }
  Files::Remove(path);
  return 0;
}
