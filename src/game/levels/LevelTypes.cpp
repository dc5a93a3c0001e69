#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"

namespace Qel {

void RegisterLevelTypes([[maybe_unused]] TypeRegistry& types) {}

}  // namespace Qel
