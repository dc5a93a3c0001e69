#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"

namespace Qel {

void RegisterWorldTypes([[maybe_unused]] TypeRegistry& types) {}

}  // namespace Qel
