/*
 * Reads the bear file into one table on first use and hands out references into it, which stay
 * valid because the table is never changed or rebuilt. Only the diamond and gold times are read;
 * silver and bronze are worked out from gold.
 */
#include "game/core/progression/BearsData.h"

#include "engine/base/Lists.h"
#include "engine/base/Read.h"
#include "engine/content/Content.h"

namespace Qel::BearsData {
namespace {

constexpr int MOLE_LEVEL_COUNT = 4;
// Of the gold time.
constexpr float SILVER_FACTOR = 1.333f;
constexpr int BRONZE_FACTOR = 2;

struct Table {
  std::vector<NPCBearData> bears;
  NPCBearData hiveBear;
  std::vector<NPCBearData> moleBears;
};

NPCBearData ReadBear(const Node& entry, int id, std::string nameKey) {
  entry.AllowKeys({"diamond", "gold", "outfit"});
  NPCBearData bear;
  bear.bearId = id;
  bear.nameKey = std::move(nameKey);
  bear.outfit = entry.Get("outfit", Outfit());
  bear.diamondMedalTime = entry["diamond"].As<int>();
  bear.goldMedalTime = entry["gold"].As<int>();
  // Rounded up to whole units: a gold time of 45 gives 59.985, so 60 for silver, and 90 for
  // bronze.
  bear.silverMedalTime = CeilToInt(bear.goldMedalTime * SILVER_FACTOR);
  bear.bronzeMedalTime = bear.goldMedalTime * BRONZE_FACTOR;
  return bear;
}

Table ReadTable(const Node& file) {
  Table table;
  for (const Node& entry : ItemsOfLength(file["bears"], GetBearCount())) {
    // The place in the list is the id, while the text key counts from 1: id 0 has char_bear_01.
    const int id = Count(table.bears);
    table.bears.push_back(ReadBear(entry, id, fmt::format("char_bear_{:02}", id + 1)));
  }
  table.hiveBear = ReadBear(file["hive"], HIVE_BEAR_ID, "ui_save_kingdom");
  table.hiveBear.isHiveBear = true;
  for (const Node& entry : ItemsOfLength(file["moles"], MOLE_LEVEL_COUNT)) {
    // These ids start at 0 again and overlap those of the ordinary bears, so isMoleBear is needed
    // to tell them apart.
    table.moleBears.push_back(ReadBear(entry, Count(table.moleBears), "ui_personal_best"));
    table.moleBears.back().isMoleBear = true;
  }
  return table;
}

const Table& GetTable() {
  static const Table table = ReadTable(Content::Yaml("Data/Bears.yaml"));
  return table;
}

}  // namespace

const NPCBearData& GetBearData(int bearIndex) {
  // Tested before the clamp, which would otherwise turn id 200 into bear 31.
  if (IsHiveBearId(bearIndex)) return GetTable().hiveBear;
  return GetTable().bears[Clamp(bearIndex, 0, GetBearCount() - 1)];
}

const NPCBearData& GetMoleBearData(int moleLevelIndex) {
  return GetTable().moleBears[Clamp(moleLevelIndex, 0, MOLE_LEVEL_COUNT - 1)];
}

}  // namespace Qel::BearsData
