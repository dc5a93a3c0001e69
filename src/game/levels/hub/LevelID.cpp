#include "game/levels/hub/LevelID.h"

#include <fmt/core.h>

#include "engine/base/Read.h"

namespace Qel {

std::string SceneNameOf(LevelID level) {
  if (level == LevelID::None) return {};
  return level == LevelID::Hive ? "hive" : fmt::format("level_{}", static_cast<int>(level));
}

void Read(const Node& node, LevelID& level) {
  // The hive's number lies beyond those whose names are found by themselves.
  std::vector<EnumEntry> entries = {{static_cast<int>(LevelID::Hive), "Hive"}};
  for (const EnumEntry& entry : EnumEntries<LevelID>()) entries.push_back(entry);
  level = static_cast<LevelID>(ReadEnumValue(node, entries));
}

}  // namespace Qel
