// What the save file and its cloud copy hold: the three slots.
#pragma once

#include "game/core/save/SaveGame.h"

namespace Qel {

struct SaveFile {
  static constexpr int SLOT_COUNT = 3;

  /// Three empty slots, of the running version.
  SaveFile();
  /// A missing member keeps its default. Throws MalformedData for a text that is no JSON, has
  /// another shape or names no version.
  static SaveFile FromJson(std::string_view json);
  std::string ToJson() const;

  std::string gameVersion;
  int playTime = 0;  // seconds
  SaveGame saveA;
  SaveGame saveB;
  SaveGame saveC;
};

}  // namespace Qel
