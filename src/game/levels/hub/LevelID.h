// The levels that the hub leads to. The numbers travel in votes.
#pragma once

#include <string>

namespace Qel {

class Node;

enum class LevelID { None, Shellbrook, FrostHollow, SandcombDesert, TitanManor, Hive = 200 };

/// Empty for None.
std::string SceneNameOf(LevelID level);
void Read(const Node& node, LevelID& level);

}  // namespace Qel
