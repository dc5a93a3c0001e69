// The table of bears, from content/Data/Bears.yaml. Level n, counted from 1, cages the bears
// 8(n - 1) to 8(n - 1) + 7. An index out of range gives the nearest entry.
#pragma once

#include "game/core/progression/NPCBearData.h"

namespace Qel::BearsData {

inline constexpr int HIVE_BEAR_ID = 200;

constexpr int GetBearCount() { return 32; }
constexpr bool IsHiveBearId(int bearId) { return bearId >= 100; }

const NPCBearData& GetBearData(int bearIndex);
const NPCBearData& GetMoleBearData(int moleLevelIndex);

}  // namespace Qel::BearsData
