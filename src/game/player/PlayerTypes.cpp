#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"

namespace Qel {

void RegisterPlayerTypes([[maybe_unused]] TypeRegistry& types) {}

}  // namespace Qel
