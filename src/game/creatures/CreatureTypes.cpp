#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"

namespace Qel {

void RegisterCreatureTypes([[maybe_unused]] TypeRegistry& types) {}

}  // namespace Qel
