// A boss that is hit turns red for a moment, old or new, alone or in a party.
#pragma once

#include <memory>

#include "engine/base/Color.h"
#include "engine/world/Routine.h"

namespace Qel {

struct Material;

inline constexpr Color DAMAGE_COLOR{1, 0, 0, 1};
inline constexpr float DAMAGE_COLOR_DURATION = 1;  // seconds

/// Red from the next frame on, then white again: the colour of the boss's main material, which its
/// whole model shares. Without a material it only waits.
Routine FlashDamageColor(std::shared_ptr<Material> material);

}  // namespace Qel
