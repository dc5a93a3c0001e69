// The layers that code refers to by number. content/game.yaml gives them their names.
#pragma once

namespace Qel {

inline constexpr int LAYER_DEFAULT = 0;
inline constexpr int LAYER_UI = 5;
inline constexpr int LAYER_BOUNCY = 9;
inline constexpr int LAYER_CHARACTER = 10;
inline constexpr int LAYER_PLAYER = 14;
inline constexpr int LAYER_VEHICLE = 15;
inline constexpr int LAYER_NOT_WALKABLE = 16;
inline constexpr int LAYER_PHYSICS_WALL = 17;

}  // namespace Qel
