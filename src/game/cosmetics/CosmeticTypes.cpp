#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"

namespace Qel {

void RegisterCosmeticTypes([[maybe_unused]] TypeRegistry& types) {}

}  // namespace Qel
